/*
 * Lays out rows copied from a template, fits a window's frame to what it holds, and runs the
 * campaign window. EditorList::Fill makes the rows, moves the part that follows them, has
 * WindowFit resize the frame and lastly updates the scroll. The campaign window reads the current
 * campaign from the editor controller, changes it there and redraws from it. Three flags mark a
 * name, nation or difficulty still to be chosen, for which a prompt stands in place of the value.
 * Opening or adding a campaign first asks about unsaved changes.
 */
#include "editor/editor_windows.h"

#include "campaigns/campaign_store.h"
#include "campaigns/templates.h"
#include "campaigns/word_filter.h"
#include "career/hangar/plane_sheet.h"
#include "cloud/cloud_save_checkbox.h"
#include "cloud/cloud_save_controller.h"
#include "cloud/cloud_save_user_session.h"
#include "community/window_community.h"
#include "editor/editor_window_parts.h"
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
#include "ui/scroll/scroll.h"
#include "ui/text/set_text.h"
#include "world/sky/weather.h"
#include "world/terrain/terrain_height.h"

namespace dovrask {

using namespace editing;

// The template is never a row itself: it is switched on to be copied, then off, and serves the
// next refill. The returned pointers are good only until that refill destroys the rows.
std::vector<Object*> EditorList::Fill(Object& pattern, Object* next, Object* below, int count, bool resetScroll) {
    // Measured at the first call only, because below is moved further down; measuring it again
    // would add up the shifts.
    if (below && !belowDy) belowDy = below->transform().LocalPosition().y - pattern.transform().LocalPosition().y;
    for (const Ref<Object>& line : made) {
        // Gone at the end of the frame, and out of the measure of the window now.
        if (!line) continue;
        line->SetActive(false);
        line->Destroy();
    }
    made.clear();
    pattern.SetActive(true);
    const Vec3 first = pattern.transform().Position();
    // The place of next gives the step between rows, negative for rows that go down; without it
    // each row is one unit lower.
    const float step = next ? next->transform().Position().y - first.y : -1;
    std::vector<Object*> lines;
    for (int i = 0; i < count; ++i) {
        Object& line = pattern.Copy({pattern.Parent(), first + Vec3{0, step * static_cast<float>(i), 0}, std::nullopt});
        line.SetName(fmt::format("{}{}", pattern.Name(), i));
        for (Object* child : line.Children()) child->Offer("MUI_SetParam", i);
        made.emplace_back(line);
        lines.push_back(&line);
    }
    pattern.SetActive(false);
    if (next) next->SetActive(false);
    if (below) {
        const float localStep = next ? next->transform().LocalPosition().y - pattern.transform().LocalPosition().y : -1;
        Vec3 at = below->transform().LocalPosition();
        // Here below keeps its first distance from the last row. With the template at 4, a step of
        // -1 and below first at 2.5, belowDy is -1.5; three rows end at 2 and below goes to 0.5.
        // No rows give 4 + 1 - 1.5 = 3.5, one step above its place for a single row.
        at.y = pattern.transform().LocalPosition().y + localStep * static_cast<float>(count - 1) + belowDy.value_or(0);
        below->transform().SetLocalPosition(at);
        fit.To(*below, gapBelow);
    }
    if (auto* scroll = pattern.GetInParents<MUI_Scroll>()) {
        scroll->AutoCalculateSize();
        if (resetScroll) scroll->ResetScroll();
    }
    return lines;
}

// The frame's local position is its centre and its y scale its height. With the centre at 0 and a
// height of 10 the top is 5; if the lowest visible edge is at -2 and the gap is 1, the new height
// is 5 - (-3) = 8, so the frame is extended by -2.
void WindowFit::To(const Object& lowest, float gap) {
    constexpr float kShortest = 6;
    Object* window = lowest.Parent();
    Object* frame = window ? window->Find("Frame") : nullptr;
    if (!frame) return;
    Transform& shape = frame->transform();
    // Taken once, from the frame as first laid out, so that every later fit measures from the same
    // top.
    if (!frameTop) frameTop = shape.LocalPosition().y + shape.LocalScale().y / 2;
    float bottom = kInfinity;
    for (const Renderer* part : lowest.GetAllInChildren<Renderer>()) {
        // A disabled renderer is not seen and must not hold the frame open.
        if (part->IsEnabled()) bottom = std::min(bottom, window->transform().PointToLocal(part->WorldBounds().min).y);
    }
    if (bottom == kInfinity) return;
    const float height = std::max(*frameTop - (bottom - gap), kShortest);
    ExtendDown(*frame, height - shape.LocalScale().y);
    if (auto* box = window->Get<BoxCollider>()) {
        // This follows ExtendDown so that the box takes the frame's new centre in y; its own x, z
        // and width stay.
        const Vec3 centre = box->Center();
        box->SetShape({centre.x, shape.LocalPosition().y, centre.z}, {box->Size().x, height - 1, box->Size().z});
    }
}

// The campaigns.

void EditorCampaignWindow::Describe(TypeBuilder<EditorCampaignWindow>& type) {
    type.Field("allCampaignObjects", &EditorCampaignWindow::allCampaignObjects)
        .Field("showObjectsWhenNoCampaigns", &EditorCampaignWindow::showObjectsWhenNoCampaigns)
        .Field("showObjectsWhenNoCampaignSelected", &EditorCampaignWindow::showObjectsWhenNoCampaignSelected)
        .Field("comboCampaigns", &EditorCampaignWindow::comboCampaigns)
        .Field("comboNation", &EditorCampaignWindow::comboNation)
        .Field("comboDifficulty", &EditorCampaignWindow::comboDifficulty)
        .Field("textCampaignName", &EditorCampaignWindow::textCampaignName)
        .Field("saveCampaignButtonText", &EditorCampaignWindow::saveCampaignButtonText)
        .Field("deleteCampaignBlocker", &EditorCampaignWindow::deleteCampaignBlocker)
        .Field("activeCheckbox", &EditorCampaignWindow::activeCheckbox)
        .Field("textStatsValueRating", &EditorCampaignWindow::textStatsValueRating)
        .Field("textStatsValueDifficulty", &EditorCampaignWindow::textStatsValueDifficulty)
        .Field("textStatsValueCompletedCampaignsCnt", &EditorCampaignWindow::textStatsValueCompletedCampaignsCnt)
        .Field("textStatsValueCompletedMissionsCnt", &EditorCampaignWindow::textStatsValueCompletedMissionsCnt)
        .Field("translatorWindow", &EditorCampaignWindow::translatorWindow)
        .Field("newSelectInfoTextColor", &EditorCampaignWindow::newSelectInfoTextColor)
        .Method("OnSelectedCampaign", &EditorCampaignWindow::OnSelectedCampaign)
        .Method("OnAddCampaign", &EditorCampaignWindow::OnAddCampaign)
        .Method("OnDeleteCampaign", &EditorCampaignWindow::OnDeleteCampaign)
        .Method("OnSaveCampaign", &EditorCampaignWindow::OnSaveCampaign)
        .Method("OnSetActive", &EditorCampaignWindow::OnSetActive)
        .Method("OnEditCampaignName", &EditorCampaignWindow::OnEditCampaignName)
        .Method("OnSelectedNation", &EditorCampaignWindow::OnSelectedNation)
        .Method("OnSelectedDifficulty", &EditorCampaignWindow::OnSelectedDifficulty);
}

// The colours must be taken before UpdateCurrentCampaign first paints over them with the prompt
// colour; later the normal ones could not be had back.
void EditorCampaignWindow::WhenCreated() {
    saveCampaignTextOrg = Trl::Get("tEditorLabelSaveCampaign");
    if (textCampaignName) textCampaignNameNormalColor = textCampaignName->color;
    if (comboNation) comboNationNormalColor = comboNation->GetSelectedTextColor();
    if (comboDifficulty) comboDifficultyNormalColor = comboDifficulty->GetSelectedTextColor();
}

// lastCampaignChanged starts empty and so differs from both true and false: the first pass writes
// the label, later ones only when the state turns. The star is put before the untouched
// saveCampaignTextOrg, so stars never pile up.
void EditorCampaignWindow::Update() {
    if (!EditorController::Instance()) return;
    const bool changed = Editor().IsCampaignChanged();
    if (lastCampaignChanged == changed) return;
    lastCampaignChanged = changed;
    SetText(saveCampaignButtonText.Get(), changed ? "* " + saveCampaignTextOrg : saveCampaignTextOrg);
}

// A UID below 0 means that no campaign is open, 0 one that is not stored yet, and above 0 a stored
// one, which alone can be deleted. The three show conditions exclude one another, but an object in
// two lists takes its state from the later call.
void EditorCampaignWindow::UpdateControlsVisibility() const {
    const int uid = Editor().GetCampaign().campaignUID;
    const bool stored = !Editor().GetCampaigns().empty();
    const auto show = [](const std::vector<Ref<Object>>& objects, bool on) {
        for (const Ref<Object>& each : objects) SetActive(each.Get(), on);
    };
    show(allCampaignObjects, uid >= 0);
    show(showObjectsWhenNoCampaigns, uid < 0 && !stored);
    show(showObjectsWhenNoCampaignSelected, uid < 0 && stored);
    SetActive(deleteCampaignBlocker.Get(), uid <= 0);
}

void EditorCampaignWindow::FillCampaigns() {
    if (!EditorController::Instance()) return;
    UpdateControlsVisibility();
    const auto& campaigns = Editor().GetCampaigns();
    comboCampaigns->ClearItems();
    int selected = -1;
    for (int i = 0; i < std::ssize(campaigns); ++i) {
        comboCampaigns->AddItem(campaigns[i]->campaignName.GetEditorText());
        // Compared by address: a new campaign that is not in the list yet leaves selected at -1,
        // even if it shares its name with a stored one.
        if (campaigns[i].get() == &Editor().GetCampaign()) selected = i;
    }
    const std::string label = Trl::GetFormat("tEditorLabelOpenExistingCampaign", campaigns.size());
    if (selected >= 0) {
        comboCampaigns->SetSelected(selected);
        comboCampaigns->SetSelectedText(label);
    } else {
        comboCampaigns->SetNotSelectedText(label);
    }
    UpdateCurrentCampaign();
}

void EditorCampaignWindow::UpdateCurrentCampaign() {
    const CustomCampaignData& campaign = Editor().GetCampaign();
    if (campaign.campaignUID < 0) return;
    if (textCampaignName) {
        textCampaignName->color = newCampaignName ? newSelectInfoTextColor : textCampaignNameNormalColor;
        SetText(textCampaignName.Get(),
                newCampaignName ? Trl::Get("tEditorLabelNewCampaignName") : campaign.campaignName.GetEditorText());
    }
    if (activeCheckbox) activeCheckbox->SetChecked(campaign.active);

    // The nations are fixed, so one filling is enough. An item's index is the nation's number,
    // which SetSelected below and OnSelectedNation rely on.
    if (comboNation->GetItemsCount() == 0) {
        for (int nation = 0; nation < std::ssize(kNationKeys); ++nation)
            comboNation->AddItem(NationName(eNation{nation}));
    }
    comboNation->SetSelectedTextColor(newNationSelect ? newSelectInfoTextColor : comboNationNormalColor);
    if (newNationSelect) {
        comboNation->SetNotSelectedText(Trl::Get("tEditorLabelCampaignSelectNation"));
    } else {
        comboNation->SetSelected(ToInt(campaign.nation));
    }
    if (comboDifficulty->GetItemsCount() == 0) {
        for (const Difficulty difficulty : kDifficulties)
            comboDifficulty->AddItem(Trl::Get(fmt::format("tCommunitySelectDifficulty_{}", NameOf(difficulty))));
    }
    comboDifficulty->SetSelectedTextColor(newDifficultySelect ? newSelectInfoTextColor : comboDifficultyNormalColor);
    if (newDifficultySelect) {
        comboDifficulty->SetNotSelectedText(Trl::Get("tEditorLabelCampaignSelectDifficulty"));
    } else {
        // The difficulty goes by its place in kDifficulties, not by its enum value: Medium is item
        // 1. One that is not in the table shows as item 0, Easy.
        const auto found = std::ranges::find(kDifficulties, campaign.difficulty);
        comboDifficulty->SetSelected(
            found == std::end(kDifficulties) ? 0 : static_cast<int>(found - std::begin(kDifficulties)));
    }

    const CampaignStatistics stats = CampaignStore::GetCampaignStatistics(std::max(campaign.campaignUID, 0));
    const std::string none = Trl::Get("tEditorCampaignStatsNotAvailable");
    // An average without its count, or a count without its average, shows the text for no value.
    const auto average = [&none](std::optional<float> value, std::optional<int> count) {
        return value && count ? fmt::format("{} / {}", WindowCommunity::Average(*value), *count) : none;
    };
    const auto number = [&none](std::optional<int> value) { return value ? std::to_string(*value) : none; };
    SetText(textStatsValueDifficulty.Get(), average(stats.difficultyAverage, stats.difficultyCount));
    SetText(textStatsValueRating.Get(), average(stats.ratingAverage, stats.ratingCount));
    SetText(textStatsValueCompletedCampaignsCnt.Get(), number(stats.finishedCampaigns));
    SetText(textStatsValueCompletedMissionsCnt.Get(), number(stats.finishedMissions));
}

// With nothing unsaved, then runs at once; otherwise it runs after Yes or No, and cancelled after
// Cancel or a closed box. On Yes the store comes first, as then may make another campaign the
// current one.
void EditorCampaignWindow::AskToStore(std::function<void()> then, std::function<void()> cancelled) {
    if (!Editor().IsCampaignChanged()) return then();
    // The window may be gone when the answer comes. The callers' callbacks hold a bare this, so
    // neither may run before self is tested.
    const Ref<EditorCampaignWindow> self = this;
    Editor().MessageBox(Trl::Get("tEditorSaveCampaignQuestion"), Asks::YesNoCancel,
                        [self, then, cancelled](Result answer) {
                            if (!self) return;
                            if (answer == Result::Cancel || answer == Result::Close) return cancelled();
                            if (answer == Result::Yes) self->OnSaveCampaign();
                            then();
                        });
}

// A cancelled choice refills the box, which brings back the campaign that is still open.
void EditorCampaignWindow::OnSelectedCampaign(int idx) {
    AskToStore(
        [this, idx] {
            // The index still fits after a save, as SaveCampaign only appends to the list.
            Editor().SetCurrentCampaign(idx, 0);
            newCampaignName = newNationSelect = newDifficultySelect = false;
            FillCampaigns();
        },
        [this] { FillCampaigns(); });
}

void EditorCampaignWindow::OnAddCampaign() {
    AskToStore(
        [this] {
            Editor().AddNewCampaign(true, 0);
            // Raised after AskToStore may have saved the old campaign, since OnSaveCampaign clears
            // these flags.
            newCampaignName = newNationSelect = newDifficultySelect = true;
            FillCampaigns();
        },
        [] {});
}

void EditorCampaignWindow::OnDeleteCampaign() {
    const Ref<EditorCampaignWindow> self = this;
    Editor().MessageBox(Trl::Get("tEditorDeleteCampaignQuestion"), Asks::YesNo, [self](Result answer) {
        if (!self || answer != Result::Yes) return;
        Editor().DeleteCampaign();
        self->newCampaignName = self->newNationSelect = self->newDifficultySelect = true;
        self->FillCampaigns();
    });
}

void EditorCampaignWindow::OnSaveCampaign() {
    Editor().SaveCampaign();
    newCampaignName = newNationSelect = newDifficultySelect = false;
    FillCampaigns();
}

// Switching on needs a campaign without invalid missions and a player without a ban; switching off
// is not checked. A refusal turns on into false, so it also switches off a campaign that was
// active, and leaves an inactive one alone.
void EditorCampaignWindow::OnSetActive(bool on) {
    if (on) {
        if (const auto invalid = MissionEditor::FindInvalidMission(Editor().GetCampaign())) {
            Editor().MessageBox(EditorController::InvalidMessage(*invalid), Asks::Close);
            on = false;
        } else if (!CloudSave_UserSession::logged_ban_info.empty()) {
            Editor().MessageBox(
                Trl::GetFormat("tEditorBannedFromCloudSaveMessage", CloudSave_UserSession::logged_ban_info),
                Asks::Close);
            on = false;
        }
    }
    if (on || Editor().GetCampaign().active) Editor().SetCampaignActive(on);
    // Read back from the campaign, since the box may show a tick that was refused.
    if (activeCheckbox) activeCheckbox->SetChecked(Editor().GetCampaign().active);
}

void EditorCampaignWindow::OnEditCampaignName() {
    newCampaignName = false;
    auto* translator = translatorWindow ? translatorWindow->Get<EditorTranslatorWindow>() : nullptr;
    if (!translator) return;
    // The translator gets a pointer to the campaign's own name, not a copy, and gets it before it
    // is switched on. WhenEnabled redraws this window when it is shown again.
    translator->Init(EditorController::Window::Campaigns, &Editor().GetCampaign().campaignName);
    object().SetActive(false);
    translatorWindow->SetActive(true);
}

void EditorCampaignWindow::OnSelectedNation(int idx) {
    if (idx < 0 || idx >= std::ssize(kNationKeys)) return;
    Editor().SetCampaignNation(eNation{idx});
    newNationSelect = false;
    UpdateCurrentCampaign();
}

void EditorCampaignWindow::OnSelectedDifficulty(int idx) {
    // Unlike an unknown nation, which is ignored, an index outside the table sets Easy and counts
    // as a choice.
    Editor().SetCampaignDifficulty(idx >= 0 && idx < std::ssize(kDifficulties) ? kDifficulties[idx] : Difficulty::Easy);
    newDifficultySelect = false;
    UpdateCurrentCampaign();
}

}  // namespace dovrask
