#include "ui/fade.h"

#include "engine/core/random.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/scene/type_builder.h"
#include "foundation/language/trl.h"
#include "ui/text/set_text.h"

namespace dovrask {
namespace {

constexpr float kSceneFadeIn = 2;
/// The first frames of a scene are slow and still settling.
constexpr int kBlackFramesBeforeIn = 15;
constexpr int kBlackFramesAfterOut = 2;
/// As the new scene shows through, the hint goes first, so that it never lies across the scene's own windows.
constexpr float kHintGoneBelow = 0.85f;
constexpr std::array kAdvancedModeHints{3, 6, 8, 15, 20, 21, 23};

std::string HintKey(int number) {
    return fmt::format("tHint_{}", number);
}

int CountHints() {
    int count = 0;
    while (Trl::Has(HintKey(count))) ++count;
    return count;
}

}  // namespace

void Fade::Describe(TypeBuilder<Fade>& type) {
    type.Field("screen", &Fade::screen)
        .Field("textM", &Fade::textM)
        .Field("textS", &Fade::textS)
        .Field("fadeInOnAwake", &Fade::fadeInOnAwake);
}

bool Fade::Exists() {
    if (!instance) Log::Error("Add Fade Script to MUI_Camera object");
    return instance;
}

void Fade::Out(float time) {
    if (!Exists()) return;
    ChangeHint();
    instance->Begin(false, time);
}

void Fade::In(float time) {
    if (!Exists()) return;
    instance->black = kBlackFramesBeforeIn;
    instance->Begin(true, time);
}

float Fade::GetVal() {
    return instance && instance->screen && instance->screen->object().IsActiveSelf() ? instance->alpha : 0;
}

void Fade::ChangeHint() {
    static const int hintsNum = CountHints();
    const Progress career = progress ? progress() : Progress{};
    int number = Random::Range(0, std::min(hintsNum, career.finishedMissions));
    while (career.basicMode && std::ranges::count(kAdvancedModeHints, number) > 0) number = (number + 1) % hintsNum;
    text = Trl::Get(HintKey(number));
}

void Fade::WhenCreated() {
    instance = this;
    SetActive(screen, false);
    if (fadeInOnAwake) In(kSceneFadeIn);
}

void Fade::Begin(bool clearing, float time) {
    fade = true;
    fadeIn = clearing;
    startTime = Time::Now();
    duration = time;
    SetActive(screen, true);
    Update();
    SetText(textM, text);
    SetText(textS, text);
}

void Fade::Update() {
    Step();
    // Nothing behind the black needs drawing, but the last black frame before a fade-in draws all, so that the
    // drawing programs and the pictures that the scene first shows are readied before it shows through. What shows
    // after a fade-out's black was drawn as the screen darkened.
    const bool readiesTheScene = fadeIn && black == 0;
    const bool covers = alpha >= 1 && screen && screen->object().IsActiveSelf() && !readiesTheScene;
    Graphics::Cover(covers ? screen.Get() : nullptr);
}

void Fade::Step() {
    if (black > 0) {
        --black;
        startTime = Time::Now();
        return Paint(1);
    }
    if (!fade) return SetActive(screen, false);

    const float progress = duration > 0 ? Clamp01((Time::Now() - startTime) / duration) : 1;
    if (progress >= 1) {
        fade = false;
        black = fadeIn ? 0 : kBlackFramesAfterOut;
    }
    Paint(fadeIn ? 1 - progress : progress);
}

void Fade::Paint(float newAlpha) {
    alpha = newAlpha;
    if (screen) screen->OwnMaterial().SetColor("_Color", kBlack.WithAlpha(alpha));
    const float hint = fadeIn ? Clamp01((alpha - kHintGoneBelow) / (1 - kHintGoneBelow)) : alpha;
    if (textM) textM->color.a = hint;
    if (textS) textS->color.a = hint;
}

void HintText::Describe(TypeBuilder<HintText>& type) {
    type.Field("changeOnEnable", &HintText::changeOnEnable);
}

void HintText::WhenCreated() {
    if (auto* mesh = object().Get<TextMesh>()) mesh->text = Fade::text;
}

void HintText::WhenEnabled() {
    if (!changeOnEnable) return;
    Fade::ChangeHint();
    SetText(object().Get<TextMesh>(), Fade::text);
}

}  // namespace dovrask
