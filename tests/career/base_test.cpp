/*
 * Plays the home base as a player would: a test prepares the career, loads the scene, sends clicks
 * to objects found by path, steps frames and reads the text or state that results. The career must
 * be prepared before the scene is loaded where the menus are to start from it. The sheet tests at
 * the end call the text builders directly and need no scene.
 */
#include "career/base/base_camera.h"
#include "career/base/base_menu.h"
#include "career/base/message_box.h"
#include "career/crew/menu_pilots.h"
#include "career/hangar/plane_sheet.h"
#include "engine/core/strings.h"
#include "engine/text/text_mesh.h"
#include "flight/combat/hull.h"
#include "flight/plane/plane_body.h"
#include "foundation/platform/platform.h"
#include "records/achievements.h"
#include "records/player.h"
#include "records/premium.h"
#include "support/game_test.h"
#include "ui/mui_input.h"

namespace dovrask {
namespace {

using testing::HasSubstr;

// Puts the tutorial at its end before the load, then gives the scene four seconds to settle before
// a test clicks or reads anything.
void EnterBase() {
    Tutorial::SetStep(eTutorial::endTutorialBase);
    Scene::Load("base");
    StepSeconds(4);
}

// The path must lead to an object with a TextMesh, as neither lookup is checked.
std::string TextAt(std::string_view path) {
    return Scene::Find(path)->Get<TextMesh>()->text;
}

TEST(Base, ThePiggyBankShowsWhereThereIsAShopAndIsMentionedOnce) {
    // The same build without purchases: there is neither a bank object nor a message, although 601
    // gold is waiting.
    Platform::Select(BuildFlags{.linuxStandalone = true, .google = true});
    Player::SetNation(eNation::en);
    Premium::AddGoldToBank(601);
    EnterBase();
    EXPECT_FALSE(Scene::Find("Goals")->Find("Bank") || MessageBox::IsOpen());

    Platform::Select(BuildFlags{.linuxStandalone = true, .google = true, .useIAP = true});
    EnterBase();
    EXPECT_TRUE(MessageBox::IsOpen());
    // The scene is loaded afresh and nobody has closed the message, so what keeps it away is
    // remembered outside the scene.
    EnterBase();
    EXPECT_FALSE(MessageBox::IsOpen());
    Scene::Find("Goals/Bank")->Send("Click");
    EXPECT_THAT(TextAt("MUI_Camera/Bank/Box/Text"), HasSubstr("601"));
}

TEST(Base, AStrandedCareerGetsItsDefaultPlaneAndItsCrewBack) {
    Player::SetNation(eNation::us);
    // With every plane at 1 HP and every pilot hurt, nothing can fly, which is the deadlock that
    // the staged component has to resolve.
    for (const PlayerPlanePtr& plane : Player::Career().planes) plane->HP = 1;
    for (const PilotPtr& pilot : Player::Career().pilots) pilot->Hurt();
    Player::Career().planes[1]->isDefaultPlane = true;
    Stage("- {name: Check, FixDeadlock: }");
    Step();
    // The rescue is limited to the default plane and its crew, pilots 1 and 2. The fighter and its
    // pilot 0 stay as they were, so it is no free repair for the whole base.
    EXPECT_TRUE(Player::Career().planes[0]->IsDamaged() && Player::Career().pilots[0]->IsWounded());
    EXPECT_FALSE(Player::Career().planes[1]->IsDamaged() || Player::Career().pilots[1]->IsWounded() ||
                 Player::Career().pilots[2]->IsWounded());
}

TEST(Base, TheBriefingNamesTheFuelThatIsMissing) {
    Player::SetNation(eNation::us);
    Player::Career().finishedMissions = 2;
    // Only the fighter is set to fly at the start, so its need less 12 gives a shortfall of
    // exactly 12.
    Player::Career().cash[ToInt(eCash::fuel)] = Player::Career().planes[0]->GetFuel() - 12;
    EnterBase();
    BaseMenu::instance->menuButtonBriefing->Send("Click");
    EXPECT_THAT(TextAt("MessageBox/Box/Raised/Panel/Text"), HasSubstr("We are 12 fuel short"));
    // The message takes the place of the briefing; no window may open behind it.
    EXPECT_FALSE(BaseMenu::IsOpenedAnyBaseWindow());
}

TEST(Base, APlaneOfAnUnknownTypeIsKeptAndPassedOver) {
    Player::SetNation(eNation::us);
    // A save can name a plane that has no type here. The hangar must skip to the next one, and the
    // entry must survive in the save string so that the plane is not lost.
    Player::Career().planes[0]->prefabID = "../Unknown";
    EnterBase();
    BaseMenu::instance->menuButtonHangar->Send("Click");
    Step(5);
    EXPECT_EQ(TextAt("Heading/Name"), "SBD Dauntless");
    EXPECT_THAT(Player::GetSaveString(), HasSubstr("../Unknown|"));
}

TEST(Base, TheHangarTabTurnsTheViewBackToThePlane) {
    Player::SetNation(eNation::us);
    EnterBase();
    BaseMenu::instance->menuButtonHangar->Send("Click");
    StepSeconds(3);
    Transform& view = Scene::Find("View")->transform();
    const float facing = view.Angles().y;
    // Turns the view a quarter away, so that the second click on the tab already open has
    // something to undo.
    view.SetAngles(view.Angles() + Vec3(0, 90, 0));
    BaseMenu::instance->menuButtonHangar->Send("Click");
    StepSeconds(3);
    // The remainder brings the difference into -180 to 180 degrees: 359 against 1 counts as 2
    // degrees apart, not 358.
    EXPECT_LT(std::abs(std::remainder(view.Angles().y - facing, 360.0f)), 10);
}

TEST(Base, AnAchievementReadyToClaimClosesTheOpenTab) {
    Player::SetNation(eNation::us);
    EnterBase();
    BaseMenu::instance->menuButtonHangar->Send("Click");
    Step(5);
    // The counter is raised while the hangar is open; two frames later the claim window must have
    // replaced it.
    Achievements::Counters().destroyedFighters = 25;
    Step(2);
    EXPECT_FALSE(Scene::Find("MUI_Camera/Windows")->Find("Hangar")->IsActiveSelf());
    EXPECT_TRUE(Scene::Find("MUI_Camera/Achievement")->IsActiveSelf());
}

TEST(Base, ARecruitIsRefusedForGoldBeforeBeds) {
    Player::SetNation(eNation::us);
    EnterBase();
    // The pilots' window has not been opened, so the search has to include inactive objects.
    MenuPilots& menu = *Scene::FindFirst<MenuPilots>(eSearch::includeInactive);
    Player::Career().structures[ToInt(eBuilding::barracks)] = 0;
    // With 0 gold both gold and beds are lacking, and gold is named. With 100 gold only the beds
    // are left to complain about. Neither refusal may cost anything.
    for (const auto& [gold, refusal] : {std::pair{0, "enough gold"}, {100, "Every bed is taken"}}) {
        Player::Career().cash[ToInt(eCash::gold)] = gold;
        menu.Choose(Pilot::Recruit(ePilotSkill::gunner));
        EXPECT_THAT(TextAt("MessageBox/Box/Raised/Panel/Text"), HasSubstr(refusal));
        EXPECT_EQ(Player::GetGold(), gold);
    }
}

TEST(Base, TheRecruitsButtonGoesDownToThemAndBackUp) {
    Player::SetNation(eNation::us);
    EnterBase();
    Scene::Find("Tabs/Pilots")->Send("Click");
    Step(3);
    const Object& content = *Scene::Find("Pilots/Page/List/View/Content");
    const float top = content.transform().LocalPosition().y;
    // The same button alternates: down to the recruits, back up, and down again. The list scrolls
    // down by moving its content up, hence the larger y.
    for (const bool down : {true, false, true}) {
        Scene::Find("Pilots/Page/Recruits")->Send("Click");
        Step(3);
        EXPECT_EQ(content.transform().LocalPosition().y > top + 1, down);
    }
}

TEST(CameraFollow, StaysAboveTheHorizonAndCatchesUpWithItsTarget) {
    Stage("[{name: Target, at: [10, 0, 0]}, {name: Rig, CameraFollow: {target: /Target}}]");
    Object& rig = *Scene::Find("Rig");
    Step();
    EXPECT_NEAR(rig.transform().Angles().x, 40, 0.01f);
    // One frame after the start the rig is already at its target's place, 4 above it, without
    // gliding there from the origin.
    EXPECT_THAT(rig.transform().Position(), IsNear(Vec3(10, 4, 0)));

    Scene::Find("Target")->transform().SetPosition({20, 0, 0});
    // The drag is held for a single frame. The input is static, so leaving it on would keep
    // turning the rig during the three seconds below.
    MUI_Input::drag = true;
    MUI_Input::vDrag = {0, 50};  // upwards, past the horizon
    Step();
    MUI_Input::drag = false;
    EXPECT_NEAR(rig.transform().Angles().x, 60, 0.01f);
    StepSeconds(3);
    EXPECT_NEAR(rig.transform().Position().x, 20, 0.01f);
}

TEST(Tokens, HandsTestersWhatTheyAskFor) {
    Player::SetNation(eNation::us);
    Stage(
        "[{name: MUI_Camera, children: [{name: Token, TokenWindow: }]},"
        " {from: Base/TokenList, with: {size: [6, 4], empty: tNoTokensBaseInfo},"
        "  Tokens: {addToken: healAll, addBooster: merchant, dailyChallenge: learnSkills}}]");
    Step();
    EXPECT_EQ(Premium::GetTokenCount(eToken::healAll), 1);
    EXPECT_TRUE(Premium::HasBooster(eBooster::merchant));
    EXPECT_TRUE(Premium::IsActiveDC());
    // Another frame must not hand the token out again: the count stays at 1.
    Step();
    EXPECT_EQ(Premium::GetTokenCount(eToken::healAll), 1);
}

TEST(PlaneSheet, CaptionsAndValuesStayInStepInBothModes) {
    for (const bool advanced : {true, false}) {
        Player::SetAdvancedMode(advanced);
        const PlaneBody& type = *PlayerPlane::GetBody("Gs__BF110");
        // Captions and values are two separate texts set side by side, so a line added to one
        // alone would shift every value below it. Advanced mode has one line more in both.
        EXPECT_EQ(std::ranges::count(PlaneSheet::Captions(type), '\n'), advanced ? 13 : 12);
        EXPECT_EQ(std::ranges::count(PlaneSheet::Values(type, nullptr), '\n'), advanced ? 13 : 12);
    }
}

TEST(PlaneSheet, TheBombLoadIsTheHeaviestLoadoutInTheNationsOwnBombs) {
    // The heaviest choice wins by weight, not by number or size of bombs: 4 x 100 kg beats 250 kg,
    // and 10 x 250 lbs = 2500 lbs, about 1134 kg, beats 4 x 500 lbs, about 907 kg.
    struct Case {
        eNation nation;
        std::string_view plane, load;
    };
    // 1x SC 250 or 4x SC 100; 4x 500 lbs, two torpedoes (no bombs) or 10x 250 lbs, which weigh 1134 kg; 2x 100 lbs.
    for (const auto& [nation, plane, load] :
         {Case{eNation::ger, "Gf__BF109_E4", "400 kg"}, Case{eNation::us, "Ab__PBY_Catalina", "1134 kg"},
          Case{eNation::en, "Ef__Hurricane", "91 kg"}}) {
        Player::SetNation(nation);
        const std::string values = PlaneSheet::Values(*PlayerPlane::GetBody(plane), nullptr);
        const auto lines = Split(values, '\n');
        // The load is taken by its place, second from the end, so a line added after it would
        // break this check.
        EXPECT_EQ(lines[lines.size() - 2], load) << plane;
    }
}

TEST(PlaneSheet, UpgradeFiguresShowTheNextStepUntilTheLevelIsFull) {
    Player::SetNation(eNation::us);
    PlayerPlane& plane = *Player::Career().planes[0];
    const PlaneBody& type = *plane.GetBody();
    // The type's own armour is the base on which upgrades build: with 3 and one upgrade the title
    // reads 10 * (3 + 1) = 40%.
    const int armour = type.object().GetInChildren<Hull>(eSearch::includeInactive)->armor;
    plane.AddUpgrade(eUpgrade::armor);
    EXPECT_EQ(PlaneSheet::UpgradeTitle(plane, eUpgrade::armor), fmt::format("Armour {}%", 10 * (armour + 1)));
    EXPECT_EQ(PlaneSheet::UpgradeFigures(plane, eUpgrade::armor), "Next level +10%");
    // The engine has no upgrade yet, so the figure is the type's climb angle, cut to whole
    // degrees, plus the next step.
    EXPECT_EQ(PlaneSheet::UpgradeFigures(plane, eUpgrade::enginePower),
              fmt::format("{}° + 3°", static_cast<int>(type.climbAngle)));

    while (plane.CanUpgrade(eUpgrade::armor)) plane.AddUpgrade(eUpgrade::armor);
    while (plane.CanUpgrade(eUpgrade::enginePower)) plane.AddUpgrade(eUpgrade::enginePower);
    // At the top level the title drops its percentage and the figures are empty, since there is no
    // next step to announce.
    EXPECT_EQ(PlaneSheet::UpgradeTitle(plane, eUpgrade::armor), "Armour");
    EXPECT_EQ(PlaneSheet::UpgradeFigures(plane, eUpgrade::armor), "");
    EXPECT_EQ(PlaneSheet::UpgradeFigures(plane, eUpgrade::enginePower), "");
}

}  // namespace

}  // namespace dovrask
