/*
 * Lists the career's pilots and the recruits for hire, and acts on the one that is clicked. The
 * seat number decides the mode: from 0 up the window fills that seat, and at -1 it trains.
 * Enabling the window builds the entries, each entry's tag sends its click to Choose, and Choose
 * hires, trains or seats. Hiring rebuilds the list in place, while seating closes the window,
 * which resets the seat.
 */
#include "career/crew/menu_pilots.h"

#include "career/base/orders.h"
#include "career/crew/training.h"
#include "career/hangar/player_planes.h"
#include "engine/core/random.h"
#include "engine/scene/type_builder.h"
#include "flight/sound/radio.h"
#include "foundation/language/trl.h"
#include "missions/tutorial/tutorial.h"
#include "ui/navigation/selection_window.h"
#include "ui/scroll/clipped_scroll.h"
#include "ui/text/set_text.h"

namespace dovrask {
namespace {

constexpr Color kStateColors[] = {{0.7f, 1, 0.7f}, kWhite, {1, 0.8f, 0.8f}};
constexpr Color kRecruitColor{1, 0.9f, 0.5f};
constexpr float kStill = 0.01f;  // how far a list may move and still count as where it was

bool IsRecruit(const Pilot& pilot) {
    return Player::GetPilotIndex(&pilot) < 0;
}

std::vector<PilotPtr> NewCandidates() {
    std::vector<PilotPtr> candidates;
    const int count = Random::Between(4, 6);
    candidates.reserve(count);
    // The remainder deals out the roles in the order of ePilotSkill and starts again at the first,
    // so the candidates are spread over the roles instead of being left to chance.
    for (int i = 0; i < count; ++i) candidates.push_back(Pilot::Recruit(ePilotSkill{i % ToInt(ePilotSkill::num)}));
    return candidates;
}

std::string Whereabouts(const Pilot& pilot) {
    if (pilot.GetState() == ePilotState::inPlane) return Player::GetPlayerPlaneWithPilot(pilot)->GetNameShort();
    return Trl::Get(fmt::format("tPilotState_{}", ToInt(pilot.GetState())));
}

}  // namespace

void MenuPilots::Describe(TypeBuilder<MenuPilots>& type) {
    type.Field("icon", &MenuPilots::icon)
        .Needed()
        .Field("columns", &MenuPilots::columns)
        .Field("step", &MenuPilots::step)
        .Field("trainWindow", &MenuPilots::trainWindow)
        .Needed()
        .Field("hangarWindow", &MenuPilots::hangarWindow)
        .Field("buttonShowRecruit", &MenuPilots::buttonShowRecruit)
        .Field("backLabel", &MenuPilots::backLabel)
        .Method("GoBack", &MenuPilots::GoBack)
        .Method("OnShowRecruits", &MenuPilots::OnShowRecruits);
}

// Seat and role must be set before the object is activated, because WhenEnabled builds the list
// and the back label from them.
void MenuPilots::Assign(int seatToFill, ePilotSkill roleToFill) {
    seat = seatToFill;
    role = roleToFill;
    hangarWindow->SetActive(false);
    object().SetActive(true);
}

void MenuPilots::GoBack() {
    // The hangar is handled first: deactivating this object runs WhenDisabled, which sets the seat
    // to -1, and IsAssigning would then be false.
    SetActive(hangarWindow, IsAssigning());
    object().SetActive(false);
}

void MenuPilots::WhenEnabled() {
    const bool lesson = Tutorial::IsAt(eTutorial::recruitPilots);
    // Candidates otherwise outlive the closing of the window. Clearing them makes UpdatePilotsList
    // draw a fresh set for the lesson.
    if (lesson) pilotsToRecruit.clear();
    SetText(backLabel, Trl::Get(IsAssigning() ? "tBack" : "tClose"));
    UpdatePilotsList();
    if (lesson) Run(OnShowRecruits());
}

bool MenuPilots::Suits(const Pilot& pilot) const {
    if (!IsAssigning()) return true;
    // Pilots who sit in other planes stay on offer, as Seat takes them out first. Wounded ones are
    // listed too, but Choose ignores a click on them while a seat is being filled.
    return pilot.GetSkill(role) > 0 && Player::GetPlayerPlaneWithPilot(pilot) != PlayerPlanes::playerPlane;
}

Object& MenuPilots::List(const PilotPtr& pilot) {
    Object& entry = entries.Add(*icon, entries.NextCell(columns, step));
    entry.Get<PilotInfoTag>()->SetPilot(pilot);
    return entry;
}

void MenuPilots::UpdatePilotsList() {
    // The lesson's hand is put by until the new list is made, or it would go with the entry that it rides on.
    if (!recruitHand) recruitHand = icon->Parent()->Find("RecruitHand");
    if (recruitHand) recruitHand->AttachTo(icon->Parent());
    entries.Clear();
    std::vector<PilotPtr> pilots = Player::Career().pilots;
    // This sorts a copy, so the career's own list keeps its order, and pilots in the same state
    // stay in that order here as well.
    std::ranges::stable_sort(pilots, {}, &Pilot::GetState);
    // Candidates remain from one rebuild to the next until the last is hired; only then does a new
    // set appear.
    if (pilotsToRecruit.empty()) pilotsToRecruit = NewCandidates();
    // Added after the sort, so that recruits stay at the end whatever their state. OnShowRecruits
    // relies on this when it scrolls from the first recruit to the last entry.
    if (Tutorial::ShowPilots()) pilots.insert(pilots.end(), pilotsToRecruit.begin(), pilotsToRecruit.end());

    firstRecruit = nullptr;
    for (const PilotPtr& pilot : pilots) {
        if (!Suits(*pilot)) continue;
        Object& entry = List(pilot);
        if (!firstRecruit && IsRecruit(*pilot)) firstRecruit = entry;
    }
    firstButtonIdex = entries.Count() > 0 ? 0 : -1;
    SetActive(buttonShowRecruit, firstRecruit);
    if (recruitHand && firstRecruit) recruitHand->AttachTo(firstRecruit->Get<PilotInfoTag>()->Button());
}

Routine MenuPilots::OnShowRecruits() {
    co_await Frames(2);  // a new list has to be measured first
    auto* scroll = icon->GetInParents<MUI_ClippedScroll>();
    if (!scroll) co_return;
    if (!firstRecruit) co_return SelectFirstEntry(true);

    // The recruits are at the end: show them from their first row. Pressed again there, the button goes back up.
    const Vec3 before = scroll->container->transform().Position();
    // The last entry is brought into view first and the first recruit second, so if both don't
    // fit, the first recruit wins. Moving the targets by kDown leaves room below the one and above
    // the other.
    scroll->EnsureVisible(entries.All().back()->transform().Position() + kDown);
    scroll->EnsureVisible(firstRecruit->transform().Position() - kDown);
    if (glm::distance(before, scroll->container->transform().Position()) > kStill) co_return SelectFirstEntry(true);
    // The list did not move, so it was already at the recruits and goes back to the top. The first
    // entry is then selected, unless nothing is clipped: with the whole list in view the selection
    // goes to the recruits.
    scroll->ResetPosition();
    SelectFirstEntry(!scroll->HaveClippedContentsY());
}

void MenuPilots::SelectFirstEntry(bool preferRecruits) const {
    const Object* entry = preferRecruits && firstRecruit ? firstRecruit.Get()
                          : firstButtonIdex >= 0         ? entries.All()[firstButtonIdex].Get()
                                                         : nullptr;
    auto* window = icon->GetInParents<ControllerSelectionWindow>();
    if (window && entry) window->SelectObject(entry->Get<PilotInfoTag>()->Button());
}

// The pilot is taken by value because Recruit clears the entries, among them the tag whose pointer
// was passed, and goes on using the pilot. Recruits are tested first, so while a seat is being
// filled a recruit is hired by one click and seated by another.
void MenuPilots::Choose(PilotPtr pilot) {
    if (IsRecruit(*pilot)) {
        Recruit(pilot);
    } else if (!IsAssigning()) {
        trainWindow->Open(pilot);
    } else if (!pilot->IsWounded()) {
        Seat(*pilot);
    }
}

void MenuPilots::Recruit(const PilotPtr& pilot) {
    const eShortage shortage = Orders::Recruit(pilot, Tutorial::IsAt(eTutorial::recruitPilots));
    if (shortage != eShortage::none) return RefusePrice(shortage);
    // Must come before the rebuild, or the hired pilot would still be among the candidates that it
    // adds.
    std::erase(pilotsToRecruit, pilot);
    Radio::Message(eRadio::pilotRecruited);
    UpdatePilotsList();
    Run(OnShowRecruits());
}

void MenuPilots::Seat(const Pilot& pilot) {
    // The pilot leaves any earlier plane before taking the new seat, so as not to hold two. GoBack
    // comes last because it resets the seat number used here.
    pilot.RemoveFromPlane();
    PlayerPlanes::playerPlane->SetPilot(seat, Player::GetPilotIndex(&pilot));
    Radio::Message(eRadio::pilotAssignedToPlane);
    PlayerPlanes::instance->Print();
    GoBack();
}

void PilotInfoTag::Describe(TypeBuilder<PilotInfoTag>& type) {
    type.Field("parentWnd", &PilotInfoTag::parentWnd)
        .Needed()
        .Field("portrait", &PilotInfoTag::portrait)
        .Needed()
        .Field("tmN", &PilotInfoTag::tmN)
        .Needed()
        .Field("tmA", &PilotInfoTag::tmA)
        .Needed()
        .Field("tmB", &PilotInfoTag::tmB)
        .Needed()
        .Field("tmP", &PilotInfoTag::tmP)
        .Field("progress", &PilotInfoTag::progress)
        .Method("Click", &PilotInfoTag::Click);
}

void PilotInfoTag::SetPilot(PilotPtr shown) {
    pilot = std::move(shown);
    const bool recruit = IsRecruit(*pilot);
    ShowMaterial(portrait->object(), pilot->GetMaterial());
    SetText(tmB, Trl::Get(recruit ? "tRecruit" : parentWnd->IsAssigning() ? "tAssign" : "tTrainPilot"));
    SetText(tmA, recruit ? "" : Whereabouts(*pilot));
    tmN->color = tmA->color = recruit ? kRecruitColor : kStateColors[ToInt(pilot->GetState())];
    SetActive(tmP, recruit);
    tmP->Show({eCash::gold, pilot->RecruitPrice()});
}

// The button is found as the direct parent of the label's object, so the scene has to keep the
// label immediately under it.
Object* PilotInfoTag::Button() const {
    return tmB->object().Parent();
}

/// Training changes rank and skills while the list stays open.
void PilotInfoTag::LateUpdate() {
    tmN->text = pilot->GetName();
    for (size_t skill = 0; skill < progress.size(); ++skill) ShowLevel(progress[skill], pilot->skills[skill]);
}

}  // namespace dovrask
