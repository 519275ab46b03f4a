/*
 * Lets the user choose a mission's location, terrain heights, ground condition and weather, leave
 * the editor, and edit or translate a name in several languages. The terrain and translator
 * windows raise a drawing flag while they set controls themselves, so that their handlers do not
 * take this for a choice by the user. Leaving may first ask about saving, then sends the cloud
 * save, fades out and loads the menu. The translator needs Init before it is enabled; typed text
 * passes through Commit into the text it was given, while service replies are stored as they
 * arrive.
 */
#include <nlohmann/json.hpp>

#include "campaigns/campaign_store.h"
#include "campaigns/templates.h"
#include "campaigns/word_filter.h"
#include "career/hangar/plane_sheet.h"
#include "cloud/cloud_save_checkbox.h"
#include "cloud/cloud_save_controller.h"
#include "cloud/cloud_save_user_session.h"
#include "community/window_community.h"
#include "editor/editor_window_parts.h"
#include "editor/editor_windows.h"
#include "engine/core/strings.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"
#include "flight/weapons/bays.h"
#include "foundation/language/trl.h"
#include "foundation/platform/www_wrapper.h"
#include "foundation/settings/game_config.h"
#include "foundation/settings/mui_data.h"
#include "records/player_plane.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/input_text.h"
#include "ui/controls/slider.h"
#include "ui/fade.h"
#include "ui/layout/measure.h"
#include "ui/text/set_text.h"
#include "world/sky/weather.h"
#include "world/terrain/terrain_height.h"

namespace dovrask {
namespace {

/// What the translator calls itself where the configuration does not say: a browser, as a public service expects.
constexpr std::string_view kBrowserAgent =
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/74.0.3729.169 "
    "Safari/537.36";

/// Between the lowest control of a window and its lower edge.
constexpr float kGapBelowControls = 1;
/// A window's own row of buttons keeps this much below it.
constexpr float kGapBelowButtons = 0.55f;

}  // namespace

using namespace editing;

// Where and when.

void EditorTerrainWindow::Describe(TypeBuilder<EditorTerrainWindow>& type) {
    type.Field("title", &EditorTerrainWindow::title)
        .Field("comboLocations", &EditorTerrainWindow::comboLocations)
        .Field("comboTerrainH", &EditorTerrainWindow::comboTerrainH)
        .Field("comboCondition", &EditorTerrainWindow::comboCondition)
        .Field("comboWeather", &EditorTerrainWindow::comboWeather)
        .Field("sliderTerrainH_X", &EditorTerrainWindow::sliderTerrainH_X)
        .Field("sliderTerrainH_Y", &EditorTerrainWindow::sliderTerrainH_Y)
        .Field("sliderTerrainH_Z", &EditorTerrainWindow::sliderTerrainH_Z)
        .Method("OnSelectedLocation", &EditorTerrainWindow::OnSelectedLocation)
        .Method("OnSelectedTerrainH", &EditorTerrainWindow::OnSelectedTerrainH)
        .Method("OnSelectedCondition", &EditorTerrainWindow::OnSelectedCondition)
        .Method("OnSelectedWeather", &EditorTerrainWindow::OnSelectedWeather);
}

// Maps a scale linearly from its axis range to 0 to 1: in a range of 1 to 3, a scale of 2 gives
// 0.5. The limits of an axis must differ, or this divides by zero.
float EditorTerrainWindow::ScaleToSlider(int axis, float scale) {
    return (scale - TerrainHeight::kCustomMin[axis]) /
           (TerrainHeight::kCustomMax[axis] - TerrainHeight::kCustomMin[axis]);
}

// The inverse of ScaleToSlider: in a range of 1 to 3, a slider at 0.5 gives 2. Both must use the
// same limits, or a stored height would shift each time it is shown and touched.
float EditorTerrainWindow::SliderToScale(int axis, float value) {
    return TerrainHeight::kCustomMin[axis] +
           value * (TerrainHeight::kCustomMax[axis] - TerrainHeight::kCustomMin[axis]);
}

void EditorTerrainWindow::WhenCreated() {
    for (const Ref<MUI_Slider>& slider : {sliderTerrainH_X, sliderTerrainH_Y, sliderTerrainH_Z}) {
        if (!slider) continue;
        // One handler serves all three sliders, as it reads every axis again. It captures the bare
        // window pointer, so the window has to live as long as its sliders can report changes.
        slider->SetValChangedCallback([this](MUI_Slider&, float) { OnChangedTerrainHCustom(); });
    }
}

void EditorTerrainWindow::WhenEnabled() {
    if (!EditorController::Instance()) return;
    const CustomMissionData& mission = Editor().GetMission();
    SetTitle(title.Get(), "tEditorMenuLocationTitleFormat", mission.missionName);
    // The items must exist before one can be selected below.
    FillCombos();
    drawing = true;
    // Location ids start at locationFirstIdx and items at 0. If the first id were 1, location 3
    // would be item 2; OnSelectedLocation adds the offset back.
    comboLocations->SetSelected(mission.locationID - MissionEditor::locationFirstIdx);
    comboTerrainH->SetSelected(ToInt(mission.terrainHeightType));
    comboCondition->SetSelected(ToInt(mission.terrainCondition));
    comboWeather->SetSelected(ToInt(mission.weatherType));
    drawing = false;
    UpdateTerrainHSliders();
}

void EditorTerrainWindow::FillCombos() {
    // Items in the location combo stand for all four combos being filled, so the work is done once
    // and later openings keep the same items.
    if (comboLocations->GetItemsCount() > 0) return;
    for (int id = MissionEditor::locationFirstIdx; id <= MissionEditor::maxLocationAll; ++id) {
        std::vector<std::string> features;
        // A location without a feature record is still listed, with empty brackets after its name.
        // One with a road and a town shows both words, joined by a comma.
        if (const auto has = EditorController::FeaturesOf(id)) {
            const std::pair<bool, const char*> flags[] = {{has->road, "road"},   {has->bridge, "bridge"},
                                                          {has->boats, "boats"}, {has->ships, "ships"},
                                                          {has->tanks, "tanks"}, {has->town, "town"}};
            for (const auto& [on, name] : flags) {
                if (on) features.push_back(Trl::Get(fmt::format("tEditorLocationAttrib_{}", name)));
            }
        }
        comboLocations->AddItem(
            fmt::format("{}  ({})", Trl::Get(fmt::format("tEditorLocationName_{}", id)), fmt::join(features, ", ")));
    }
    for (const Enumerator& each : TableOf<eTerrainH>().All())
        comboTerrainH->AddItem(Trl::Get(fmt::format("tEditorTerrainHeight_{}", each.name)));
    for (const Enumerator& each : TableOf<eCondition>().All()) {
        // num marks the end of the conditions and is no choice itself. Since the selection is set
        // with the enum value, the items must stand in the order of their values, counted from 0.
        if (each.value < ToInt(eCondition::num))
            comboCondition->AddItem(Trl::Get(fmt::format("tEditorCondition_{}", each.name)));
    }
    for (const Enumerator& each : TableOf<eWeather>().All())
        comboWeather->AddItem(Trl::Get(fmt::format("tEditorWeather_{}", each.name)));
}

void EditorTerrainWindow::UpdateTerrainHSliders() {
    const CustomMissionData& mission = Editor().GetMission();
    const bool custom = mission.terrainHeightType == CustomMissionData::kCustomHeights;
    // Preset heights have no scales of their own in the mission, so the hidden sliders are placed
    // at the initial values.
    const Vec3 scales = custom ? mission.customTerrainHeight : TerrainHeight::InitHValues();
    // Without the flag, moving the first slider would call OnChangedTerrainHCustom, which would
    // store the old positions of the other two as the mission's heights.
    drawing = true;
    const Ref<MUI_Slider> sliders[] = {sliderTerrainH_X, sliderTerrainH_Y, sliderTerrainH_Z};
    for (int axis = 0; axis < 3; ++axis) {
        if (!sliders[axis]) continue;
        sliders[axis]->object().SetActive(custom);
        // A stored scale beyond the range puts the slider at its end. The mission keeps its own
        // value until the user moves a slider.
        sliders[axis]->SetCustomVal(std::clamp(ScaleToSlider(axis, scales[axis]), 0.0f, 1.0f));
    }
    drawing = false;
    // The window reaches down to the sliders only while they are shown.
    const MUI_Slider* lowest = custom ? sliderTerrainH_Z.Get() : nullptr;
    // If there is no third slider, the weather combo counts as the lowest control; with neither,
    // the window keeps its size.
    if (const Object* last = lowest ? &lowest->object() : comboWeather ? &comboWeather->object() : nullptr)
        fit.To(*last, kGapBelowControls);
}

void EditorTerrainWindow::OnSelectedLocation(int idx) {
    if (drawing) return;
    const int id = idx + MissionEditor::locationFirstIdx;
    if (idx < 0 || id > MissionEditor::maxLocationAll || id == Editor().GetMission().locationID) return;
    // A result of zero means no task conflicts with the new location, and it is set at once.
    // Otherwise the user is asked first, because tasks would be lost.
    if (Editor().RemoveTasksNotMatchingLocation(id, false) == 0) return Editor().SetLocationID(id);
    const Ref<EditorTerrainWindow> self = this;
    Editor().MessageBox(Trl::Get("tEditorSetLocationTasksRemovedMessage"), Asks::YesNo, [self, id](Result answer) {
        // Yes is carried out even if the window is gone, as the editor holds the mission. Any
        // other answer, closing the box included, puts the combo back to the stored location,
        // which needs the window.
        if (answer == Result::Yes) {
            Editor().SetLocationID(id);
        } else if (self) {
            self->drawing = true;
            self->comboLocations->SetSelected(Editor().GetMission().locationID - MissionEditor::locationFirstIdx);
            self->drawing = false;
        }
    });
}

void EditorTerrainWindow::OnSelectedTerrainH(int idx) {
    if (drawing) return;
    const int count = static_cast<int>(TableOf<eTerrainH>().All().size());
    // An index outside the table falls back to custom heights, which also brings up the sliders in
    // the call below.
    Editor().SetTerrainHeightType(eTerrainH{idx >= 0 && idx < count ? idx : ToInt(CustomMissionData::kCustomHeights)});
    UpdateTerrainHSliders();
}

void EditorTerrainWindow::OnSelectedCondition(int idx) {
    if (drawing) return;
    // An index outside the conditions falls back to europe, so num is never stored.
    Editor().SetTerrainCondition(idx >= 0 && idx < ToInt(eCondition::num) ? eCondition{idx} : eCondition::europe);
}

void EditorTerrainWindow::OnSelectedWeather(int idx) {
    if (drawing) return;
    // Night is the upper bound and also the fallback, so this check relies on it being the last
    // kind of weather.
    Editor().SetWeatherType(idx >= 0 && idx <= ToInt(CustomMissionData::kNight) ? eWeather{idx}
                                                                                : CustomMissionData::kNight);
}

void EditorTerrainWindow::OnChangedTerrainHCustom() {
    if (drawing || !EditorController::Instance()) return;
    const Ref<MUI_Slider> sliders[] = {sliderTerrainH_X, sliderTerrainH_Y, sliderTerrainH_Z};
    // Starts from the stored scales, so an axis without a slider keeps its value when the other
    // axes are written.
    Vec3 scales = Editor().GetMission().customTerrainHeight;
    for (int axis = 0; axis < 3; ++axis) {
        if (sliders[axis]) scales[axis] = SliderToScale(axis, sliders[axis]->GetCustomVal());
    }
    Editor().SetTerrainHeightCustom(scales);
}

// The settings and the way out.

void EditorSettingsWindow::Describe(TypeBuilder<EditorSettingsWindow>& type) {
    type.Method("OnExit", &EditorSettingsWindow::OnExit);
}

// Saves the interface settings whenever the window is hidden, whichever way it is closed.
void EditorSettingsWindow::WhenDisabled() {
    MUI_data::Save();
}

void EditorSettingsWindow::OnExit() {
    // The way out runs on the editor, so that no window that is hidden meanwhile takes it with it.
    if (!Editor().IsCampaignChanged()) {
        Editor().Run(ExitToMenu());
        return;
    }
    const Ref<EditorSettingsWindow> self = this;
    Editor().MessageBox(Trl::Get("tEditorSaveCampaignQuestion"), Asks::YesNoCancel, [self](Result answer) {
        // Closing the box counts as Cancel and stays in the editor. Only an explicit No leaves
        // without saving.
        if (!self || answer == Result::Cancel || answer == Result::Close) return;
        // Saving comes before the exit, because ExitToMenu sends the changed local save to the
        // cloud.
        if (answer == Result::Yes) Editor().SaveCampaign();
        Editor().Run(self->ExitToMenu());
    });
}

Routine EditorSettingsWindow::ExitToMenu() {
    // The first call sets the flag and goes on; a second click during the fade finds it set and
    // ends here, so the menu is loaded once.
    if (std::exchange(loading, true)) co_return;
    CloudSave_Controller::ResetLastSendTime();
    CloudSave_Controller::TrySendChangedLocalSave();
    Fade::Out(1);
    // The wait matches the length given to the fade, so the two values should change together.
    co_await Seconds(1);
    Scene::Load("communityMenu");
}

// The name in each language.

void EditorTranslatorWindow::Describe(TypeBuilder<EditorTranslatorWindow>& type) {
    type.Field("windowTitle", &EditorTranslatorWindow::windowTitle)
        .Field("infoText", &EditorTranslatorWindow::infoText)
        .Field("translateLinePrefab", &EditorTranslatorWindow::translateLinePrefab)
        .Field("translateLineNext", &EditorTranslatorWindow::translateLineNext)
        .Field("inputOrgText", &EditorTranslatorWindow::inputOrgText)
        .Field("comboOrgLanguage", &EditorTranslatorWindow::comboOrgLanguage)
        .Field("buttons", &EditorTranslatorWindow::buttons)
        .Method("OnClickBack", &EditorTranslatorWindow::OnClickBack)
        .Method("OnTranslate", &EditorTranslatorWindow::OnTranslate)
        .Method("OnSelectedOrgLanguage", &EditorTranslatorWindow::OnSelectedOrgLanguage);
}

// Call this before the window is activated, as WhenEnabled reads both values. The text is edited
// in place through the pointer, so its owner must outlive the editing.
void EditorTranslatorWindow::Init(EditorController::Window fromWnd, CustomMissionTranslatedText* text) {
    fromWindow = fromWnd;
    trlText = text;
}

void EditorTranslatorWindow::WhenEnabled() {
    // Cleared on each opening, so a translation that ended before resetting the flag cannot block
    // the next one.
    translating = false;
    SetText(infoText.Get(), Trl::Get("tEditorTranslateInfo"));
    if (!trlText) return;
    SetText(windowTitle.Get(),
            Trl::Get(fromWindow == EditorController::Window::Campaigns ? "tEditorLabelEditCampaignNameTitle"
                                                                       : "tEditorLabelEditMissionNameTitle"));
    if (trlText->editorLang.empty()) trlText->editorLang = CustomMissionTranslatedText::defLang;
    if (localizations.empty()) {
        for (const LocalizationInfo& language : GameConfig::GetLocalizationsInfo()) {
            // A language code listed twice gets one entry only. Codes and combo items are added
            // together, which lets a combo index serve as an index into localizations.
            if (std::ranges::find(localizations, language.languageCode) != localizations.end()) continue;
            localizations.push_back(language.languageCode);
            if (comboOrgLanguage) comboOrgLanguage->AddItem(Trl::Get("tEditorLanguageName_" + language.languageCode));
        }
    }
    FillLanguages(true);
}

// Rebuilds the fields from the stored text and drops whatever was waiting in pending. Typed text
// that should survive must go through Commit first.
void EditorTranslatorWindow::FillLanguages(bool resetScroll) {
    const std::string org = trlText->editorLang;
    if (comboOrgLanguage) {
        drawing = true;
        const auto own = std::ranges::find(localizations, org);
        if (own != localizations.end()) comboOrgLanguage->SetSelected(static_cast<int>(own - localizations.begin()));
        drawing = false;
    }
    lang2Input.clear();
    pending.clear();
    inputOrgText->SetText(trlText->GetText(org, false));
    // The original language always takes the first place in lang2Input; TranslateAll uses that
    // entry as its source and the ones after it as targets.
    lang2Input.emplace_back(org, inputOrgText);

    std::vector<std::string> others;
    for (const std::string& code : localizations) {
        // With en, de and fr known and de as the original, others holds en and fr, and row i below
        // belongs to others[i].
        if (code != org) others.push_back(code);
    }
    lines.gapBelow = kGapBelowButtons;
    const auto made = lines.Fill(*translateLinePrefab, translateLineNext.Get(), buttons.Get(),
                                 static_cast<int>(others.size()), resetScroll);
    for (int i = 0; i < std::ssize(made); ++i) {
        if (auto* label = made[i]->Find("Language"))
            SetText(label->Get<TextMesh>(), Trl::Get("tEditorLanguageName_" + others[i]));
        auto* field = made[i]->GetInChildren<MUI_InputText>();
        if (!field) continue;
        field->SetText(trlText->GetText(others[i], false));
        lang2Input.emplace_back(others[i], field);
    }
}

void EditorTranslatorWindow::OnSelectedOrgLanguage(int idx) {
    if (drawing || !trlText) return;
    if (idx < 0 || idx >= std::ssize(localizations)) {
        Log::Info("EditorTranslator: index out of range: {} of {} languages", idx, localizations.size());
        return;
    }
    if (localizations[idx] == trlText->editorLang) return;
    // What was typed goes in first, under the language it was typed in.
    if (!Commit(true)) {
        // The language was not switched, so this puts the combo back to the old one and the fields
        // back to their stored text.
        FillLanguages(false);
        return;
    }
    // Changed only after the commit, since the refill that follows clears the link between fields
    // and languages.
    trlText->editorLang = localizations[idx];
    Editor().SetChanged();
    FillLanguages(false);
}

// Moves typed text into the stored name. Forced, it takes every changed field now; otherwise a
// field must stay unchanged for longer than kCommitAfter. It returns false only when the word
// filter rejects a text, and the fields after that one are then left uncommitted. With no text or
// no editor there is nothing to store, which counts as success.
bool EditorTranslatorWindow::Commit(bool forced) {
    if (!trlText || !EditorController::Instance()) return true;
    for (const auto& [lang, input] : lang2Input) {
        if (!input) continue;
        const std::string typed = input->GetText();
        const std::string stored = trlText->GetText(lang, false);
        // Typing a name back to its stored form cancels the pending change.
        if (typed == stored) {
            pending.erase(lang);
            continue;
        }
        // try_emplace leaves an existing entry alone, so the time of the last change survives
        // repeated calls. A new entry starts its wait now.
        auto [waiting, added] = pending.try_emplace(lang, typed, Time::Now());
        // Further typing restarts the wait: with "Nor" seen at 10.0 and "North" at 10.4, the delay
        // counts from 10.4.
        if (waiting->second.first != typed) {
            waiting->second = {typed, Time::Now()};
            if (!forced) continue;
        }
        if (!forced && Time::Now() - waiting->second.second <= kCommitAfter) continue;
        // Removed before the filter runs, so a rejected text does not stay in the queue either.
        pending.erase(waiting);
        if (WordFilter::IsFlagged(typed)) {
            input->SetText(stored);
            Editor().MessageBox(Trl::Get("tCommunityInappropriateNameMessage"), Asks::Close);
            return false;
        }
        const std::string cleaned = WithoutSeparators(typed);
        // The cleaned text goes back into the field, so that field and stored name agree on the
        // next pass and no new change is seen.
        input->SetText(cleaned);
        if (trlText->SetText(lang, cleaned)) Editor().SetChanged();
    }
    return true;
}

void EditorTranslatorWindow::OnClickBack() {
    // A rejected name keeps the window open, with the message on screen and the old text back in
    // its field.
    if (!Commit(true)) return;
    object().SetActive(false);
    Editor().ReturnToWindow(fromWindow);
}

void EditorTranslatorWindow::OnTranslate() {
    if (translating || !trlText) return;
    Run(TranslateAll());
}

Routine EditorTranslatorWindow::TranslateAll() {
    const std::string from = trlText->editorLang;
    // The first field must still belong to the original language, and the forced commit stores
    // what was typed. The source is read after that, so the cleaned text is what gets translated.
    if (lang2Input.empty() || lang2Input.front().first != from || !Commit(true)) co_return;
    translating = true;
    SetText(infoText.Get(), Trl::Get("tEditorTranslatingMessage"));
    const std::string text = lang2Input.front().second->GetText();
    errorTranslate.clear();
    for (size_t i = 1; i < lang2Input.size(); ++i) {
        // Pauses between requests but not before the first: with four languages there are three
        // requests and two pauses.
        if (i > 1) co_await Seconds(kCommitAfter);
        co_await TranslateText(from, lang2Input[i].first, text, lang2Input[i].second);
        // The first error ends the run after one message. Languages translated before it keep
        // their new text.
        if (errorTranslate.empty()) continue;
        Editor().MessageBox(fmt::format("{}\n{}", Trl::Get("tEditorTranslateError"), errorTranslate), Asks::Close);
        break;
    }
    translating = false;
    SetText(infoText.Get(), Trl::Get("tEditorTranslateInfo"));
}

// The strings are taken by value because a coroutine keeps its own copies across a wait, whereas
// references could dangle by the time the reply arrives.
Routine EditorTranslatorWindow::TranslateText(std::string fromLang, std::string toLang, std::string fromText,
                                              Ref<MUI_InputText> toInput) {
    // The service is a setting of the configuration, which names none outside the game's own server.
    const std::string address = GameConfig::GetConfigValue("CustomEditorTranslateAddress");
    // Without an address no request is made; the error text set here is what TranslateAll shows to
    // the user.
    if (address.empty()) {
        errorTranslate = Trl::Get("tEditorTranslateNoAddress");
        co_return;
    }
    HttpFields headers;
    const std::string agent = GameConfig::HaveConfigValue("CustomEditorTranslateUseragent")
                                  ? Replace(GameConfig::GetConfigValue("CustomEditorTranslateUseragent"), "null", "")
                                  : std::string(kBrowserAgent);
    if (!agent.empty()) headers.emplace_back("user-agent", agent);
    // Only the presence of this setting counts, not its value.
    const bool post = GameConfig::HaveConfigValue("CustomEditorTranslatePOST");
    auto www = post ? WWWwrapper(address,
                                 {{"client", "gtx"},
                                  {"sl", ToLower(fromLang)},
                                  {"tl", ToLower(toLang)},
                                  {"ie", "UTF-8"},
                                  {"oe", "UTF-8"},
                                  {"dt", "t"},
                                  {"q", fromText}},
                                 headers)
                    : WWWwrapper(fmt::format("{}?client=gtx&sl={}&tl={}&ie=UTF-8&oe=UTF-8&dt=t&q={}", address, fromLang,
                                             toLang, WWWwrapper::EscapeURL(fromText)),
                                 headers);
    co_await www;
    if (!www.error().empty()) {
        // The log gets at most the first 200 characters of the reply, as an error page can be
        // long.
        Log::Info("EditorTranslator: {} {}", www.error(), www.text().substr(0, 200));
        errorTranslate = www.error();
        co_return;
    }
    const std::optional<std::string> translated = ReadTranslation(www.text());
    // The field and the text are checked only now, since either may have gone during the wait. A
    // reply that cannot be read changes nothing and sets no error, so the run goes on with the
    // next language.
    if (!translated || !toInput || !trlText) co_return;
    toInput->SetText(*translated);
    if (trlText->SetText(toLang, *translated)) Editor().SetChanged();
    // The field now shows the stored translation, so an older text still waiting for this language
    // must not count any more.
    pending.erase(toLang);
}

// Takes the first string out of nested arrays: [[["Nord","North"]]] gives "Nord", and [[]] gives
// nothing. Later segments are ignored.
std::optional<std::string> EditorTranslatorWindow::ReadTranslation(std::string_view reply) {
    // Only a string in the first place of the first segment is a translation; anything else changes nothing.
    const auto json = nlohmann::json::parse(reply, nullptr, false);
    // With exceptions turned off, text that is not JSON parses to a discarded value, which is no
    // array and fails the first test. The tests go from the outside in, as each level may only be
    // indexed once it is known to be a filled array.
    if (!json.is_array() || json.empty() || !json[0].is_array() || json[0].empty() || !json[0][0].is_array() ||
        json[0][0].empty() || !json[0][0][0].is_string()) {
        return std::nullopt;
    }
    return WithoutSeparators(json[0][0][0].get<std::string>());
}

}  // namespace dovrask
