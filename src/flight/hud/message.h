#pragma once

#include "engine/render/fwd.h"
#include "engine/scene/component.h"

namespace dovrask {

/// The hint box of the flight: a text on a plate that fits it. In a scene without one, nothing happens.
class Message final : public Component {
public:
    static void Describe(TypeBuilder<Message>& type);

    static void Show(std::string_view hint, float seconds = 10000);
    static void Hide();
    static bool IsVisible();

private:
    void WhenCreated() override;
    void LateUpdate() override;
    void FitPlate();

    static inline Ref<Message> inst;

    Ref<TextMesh> text;
    Ref<Object> bkg;
    float time = kInfinity;  // when it hides itself
    bool updateBkg = false;
};

}  // namespace dovrask
