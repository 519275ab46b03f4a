#pragma once

#include "engine/render/fwd.h"
#include "engine/scene/object.h"

namespace dovrask {

/// Keeps the sky round the camera.
class MoveSky final : public Component {
public:
    static void Describe(TypeBuilder<MoveSky>& type);

private:
    void LateUpdate() override;
};

/// Marks the sun's disc, for the weather to place.
class SunFlare final : public Component {
public:
    static inline Ref<Object> t;

private:
    void WhenCreated() override { t = object(); }
};

/// Turns the sun into the moon at night.
class SunMoonTexture final : public Component {
public:
    static void Describe(TypeBuilder<SunMoonTexture>& type);

private:
    void WhenStarted() override;
    void Update() override;

    MaterialPtr moonMaterial;
    MaterialPtr sunMaterial;
    Ref<Renderer> disc;
};

/// Five rings and blots of light on a line through the sun. It belongs under the flight camera.
class LensFlare2 final : public Component {
public:
    static void Describe(TypeBuilder<LensFlare2>& type);

private:
    void WhenStarted() override;
    void LateUpdate() override;
};

/// Drifts its renderer's main texture.
class ScrollUV final : public Component {
public:
    static void Describe(TypeBuilder<ScrollUV>& type);

private:
    void Update() override;

    Vec2 speed;  // repeats a second
};

/// Sets the light of the sky whenever it is enabled, as indoors.
class SetAmbientLight final : public Component {
public:
    static void Describe(TypeBuilder<SetAmbientLight>& type);

private:
    void WhenEnabled() override;

    Color color = kWhite;
};

}  // namespace dovrask
