#pragma once

#include "engine/render/fwd.h"
#include "engine/scene/object.h"

namespace dovrask {

/// The main menu's choice of language: a button for each one that the configuration lists.
class LanguageList final : public Component {
public:
    static constexpr int kMostLanguages = 17;

    static void Describe(TypeBuilder<LanguageList>& type);

    /// A point for each language and a last one for the back button, in thirds of half the area.
    static std::vector<Vec2> Layout(int languages);
    static void SetLanguage(const std::string& code);

private:
    void WhenCreated() override { FillLanguagesScreen(); }
    void WhenEnabled() override { MarkCurrentLanguage(); }
    void FillLanguagesScreen();
    void MarkCurrentLanguage() const;

    Vec2 area{12, 7};
    Ref<Object> langButtonPrefab;
    Ref<Object> langButtonBack;
    Color currentColor = kWhite;  // of the language in use
    Color usualColor = kWhite;
    std::vector<std::pair<std::string, Ref<TextMesh>>> labels;  // by language code
};

/// The credits, in a list that scrolls.
class CreditsPage final : public Component {
public:
    static void Describe(TypeBuilder<CreditsPage>& type);

private:
    void WhenEnabled() override;

    Ref<TextMesh> creditsText;
};

}  // namespace dovrask
