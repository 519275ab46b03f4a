/*
 * Lays out one button per configured language and fills in the credits. The buttons are copied
 * from a template once, when the list is created, and their labels are kept by language code, so
 * that each later showing only recolours them. A change of language goes through one static
 * function, which switches the language first and then refreshes what depends on it.
 */
#include "menus/menu_pages.h"

#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"
#include "foundation/language/translate.h"
#include "foundation/language/trl.h"
#include "foundation/settings/game_config.h"
#include "input/controller_input.h"
#include "ui/buttons/click_actions.h"
#include "ui/layout/measure.h"
#include "ui/text/set_text.h"

namespace dovrask {

void LanguageList::Describe(TypeBuilder<LanguageList>& type) {
    using Self = LanguageList;
    type.Field("area", &Self::area)
        .Field("langButtonPrefab", &Self::langButtonPrefab)
        .Needed()
        .Field("langButtonBack", &Self::langButtonBack)
        .Field("currentColor", &Self::currentColor)
        .Method("SetLanguage", &Self::SetLanguage);
}

std::vector<Vec2> LanguageList::Layout(int languages) {
    constexpr float kRowStep = 1.25f;
    constexpr float kBackGap = 0.1f;
    const int columns = languages <= 3 ? 1 : languages <= 6 ? 2 : 3;
    const bool backInLastRow = languages > 15;
    std::vector<Vec2> points;
    float y = languages <= 9 ? 2 : 2.5f;
    for (int left = languages; left > 0; left -= columns, y -= kRowStep) {
        const int count = std::min(left, columns);
        // Above 15 languages a short last row is spaced as if it were full, which keeps its right
        // end free for the back button: with 17, the last two stand at -2.1 and 0, and the back
        // button at 2.1. An 18th would take that place. Up to 15, a short row is centred.
        const int places = backInLastRow ? columns : count;
        const float step = places == 2 ? 2.2f : 2.1f;
        for (int i = 0; i < count; ++i) points.emplace_back(step * static_cast<float>(2 * i - places + 1) / 2, y);
    }
    // The loop has already stepped below the last row, so adding kRowStep goes back up to it.
    points.push_back(backInLastRow ? Vec2(2.1f, y + kRowStep) : Vec2(0, languages > 0 ? y - kBackGap : y));
    return points;
}

void LanguageList::FillLanguagesScreen() {
    auto languages = GameConfig::GetLocalizationsInfo();
    if (std::ssize(languages) > kMostLanguages) {
        Log::Error("MainMenu - not enough langPositions");
        languages.resize(kMostLanguages);
    }
    const std::vector<Vec2> points = Layout(static_cast<int>(languages.size()));
    const Vec2 center = langButtonPrefab->transform().LocalPosition();
    for (size_t i = 0; i < languages.size(); ++i) {
        Object& button = langButtonPrefab->Copy({langButtonPrefab->Parent()});
        button.SetName(languages[i].languageCode);
        // Points are offsets from the template's own position; with the default width of 12, an x
        // of 2.1 becomes 4.2.
        SetLocalXY(button.transform(), center + points[i] * area / 6.0f);
        button.SetActive(true);
        button.Get<MUI_click_CallFunction_String>()->SetParam(languages[i].languageCode);
        TextMesh* label = button.GetInChildren<TextMesh>();
        SetText(label, languages[i].name);
        // Read before MarkCurrentLanguage recolours a label, so that it can be put back later.
        usualColor = label->color;
        labels.emplace_back(languages[i].languageCode, label);
    }
    if (langButtonBack) SetLocalXY(langButtonBack->transform(), center + points.back() * area / 6.0f);
}

void LanguageList::MarkCurrentLanguage() const {
    const std::string current = Trl::GetCurrentLanguageCode();
    for (const auto& [code, label] : labels) {
        if (label) label->color = code == current ? currentColor : usualColor;
    }
}

void LanguageList::SetLanguage(const std::string& code) {
    Trl::SetLanguage(code);
    // The marks follow Trl's current language, so Trl::SetLanguage has to come first.
    for (const LanguageList* list : Scene::FindAll<LanguageList>()) list->MarkCurrentLanguage();
    Log::Info("Set Language {}  tran len: {}", code, Scene::FindAll<Translate>(eSearch::includeInactive).size());
    Translate::TranslateAll();
    if (GameConfig::instance) GameConfig::instance->CheckUpdateChangedLanguage(code);
    ControllerInput::OnChangedLanguage();
}

void CreditsPage::Describe(TypeBuilder<CreditsPage>& type) {
    type.Field("creditsText", &CreditsPage::creditsText);
}

// The text is fetched anew at each showing, so it follows a change of language; the second part is
// optional.
void CreditsPage::WhenEnabled() {
    SetText(creditsText, Trl::Get("tCredits") + (Trl::Has("tCredits2") ? "\n\n\n" + Trl::Get("tCredits2") : ""));
}

}  // namespace dovrask
