#pragma once

#include <functional>

#include "engine/core/color.h"
#include "engine/render/fwd.h"
#include "engine/scene/object.h"

namespace dovrask {

/// Darkens the screen before a change of scene and clears it afterwards, with a hint to read meanwhile.
class Fade final : public Component {
public:
    static void Describe(TypeBuilder<Fade>& type);

    static void Out(float time);
    static void In(float time);
    static bool IsFadingIn() { return instance && instance->fade && instance->fadeIn; }
    static bool IsFadingOut() { return instance && instance->fade && !instance->fadeIn; }
    /// From 0, clear, to 1, black.
    static float GetVal();

    /// Draws another hint. The longer the career, the more there are to draw from.
    static void ChangeHint();
    static inline std::string text;

    /// How far the player's career has come, which the career tells. Without it, as before a career, the first hint
    /// is the only one.
    struct Progress {
        int finishedMissions = 0;
        bool basicMode = false;
    };
    static inline std::function<Progress()> progress;

private:
    void WhenCreated() override;
    void Update() override;
    /// One frame of the fade: black, darker or clearer.
    void Step();

    static bool Exists();
    void Begin(bool clearing, float time);
    void Paint(float newAlpha);

    static inline Ref<Fade> instance;

    Ref<Renderer> screen;
    Ref<TextMesh> textM;
    Ref<TextMesh> textS;
    bool fadeInOnAwake = true;
    bool fade = false;
    bool fadeIn = false;
    float alpha = 1;
    float startTime = 0;
    float duration = 1;
    int black = 0;  // frames still to be held fully black
};

/// Shows the fade's hint on a text of its own.
class HintText final : public Component {
public:
    static void Describe(TypeBuilder<HintText>& type);

private:
    void WhenCreated() override;
    void WhenEnabled() override;

    bool changeOnEnable = false;
};

}  // namespace dovrask
