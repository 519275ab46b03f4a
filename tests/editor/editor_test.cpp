/*
 * Drives the mission editor through its controller and its camera, frame by frame, and reads back
 * the campaign, the world and the log. Each EditorTest case starts from a freshly staged
 * controller and camera and edits through the controller's methods. A rebuild of the world shows
 * as Location::instance pointing at another object. The camera cases queue keys or fingers and
 * compare the transform of View before and after. The last case needs no scene and checks the
 * plane lists against their names and icons.
 */
#include "campaigns/mission_editor.h"
#include "editor/editor_controller.h"
#include "engine/platform/input_queue.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "records/player_plane.h"
#include "support/game_test.h"
#include "world/location/location.h"

namespace dovrask {
namespace {

struct EditorTest : testing::Test {
    EditorTest() {
        Stage("- {name: Editor, EditorController: , WeatherLoader: }\n- {name: View, EditorCamera: }");
        // Staging creates the components, but they start only in a frame, so one is run before the
        // editor is fetched.
        Step();
        editor = EditorController::Instance();
    }

    EditorController* editor = nullptr;
};

TEST_F(EditorTest, ANewPlaceholderHasOneMissionAndItsWorldIsBuilt) {
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->GetCampaign().campaignUID, -1);
    ASSERT_EQ(editor->GetCampaign().missions.size(), 1u);
    EXPECT_EQ(editor->GetMission().enemyNation, eNation::ger);
    EXPECT_TRUE(Location::instance);
}

TEST_F(EditorTest, CustomHeightsRebuildOnceASecondAfterTheLastChange) {
    // Kept as an address to compare with; once the world has been rebuilt it must not be followed.
    const Location* first = Location::instance.Get();
    for (int change = 0; change < 3; ++change) {
        editor->SetTerrainHeightCustom({100.0f + static_cast<float>(change), 0, 0});
        // Each change restarts the one-second wait. After the third round 1.2 s have passed since
        // the first change, but only 0.4 s since the last, so the old world must still stand.
        StepSeconds(0.4f);
    }
    EXPECT_EQ(Location::instance.Get(), first);
    StepSeconds(1.2f);
    EXPECT_NE(Location::instance.Get(), first);
    const Location* second = Location::instance.Get();
    // A rebuild that went on repeating itself would show within these two seconds.
    StepSeconds(2);
    EXPECT_EQ(Location::instance.Get(), second);
}

TEST_F(EditorTest, EditsKeepToTheirLimitsAndUnpublishWhereTheRulesSay) {
    // The reference is held through all the edits below, so the campaign must stay in place while
    // its missions and planes come and go.
    CustomCampaignData& campaign = editor->GetCampaign();
    editor->AddTask({eTask::destroyEnemy, eqType::fighter, 1, 1});
    // Values out of range are brought to the nearest limit instead of being refused: 25 becomes
    // 10, and 0 waves become 1.
    editor->SetTaskCount(0, 25);
    editor->SetTaskWavesCount(0, 0);
    EXPECT_EQ(std::pair(editor->GetMission().tasks[0].count, editor->GetMission().tasks[0].waves), std::pair(10, 1));
    editor->AddPlane({"Ef__Hurricane", 0, 1});
    editor->SetPlaneLevel(0, 9);
    EXPECT_EQ(editor->GetMission().planes[0].level, 5);
    editor->SetTaskCount(7, 3);  // no such task: nothing

    // Set by hand so that the checks below can tell which call clears it.
    campaign.active = true;
    editor->SetCampaignNation(eNation::en);  // the same: every plane stays
    EXPECT_EQ(editor->GetMission().planes.size(), 1u);
    EXPECT_TRUE(campaign.active);
    editor->SetCampaignNation(eNation::rus);
    EXPECT_TRUE(editor->GetMission().planes.empty());
    EXPECT_FALSE(campaign.active);

    campaign.active = true;
    // Deleting the only mission must not leave the list empty: a mission stands in its place, and
    // the controller must be editing that one, not the one just freed.
    editor->DeleteMission(0);
    ASSERT_EQ(campaign.missions.size(), 1u);
    EXPECT_EQ(&editor->GetMission(), campaign.missions[0].get());
    EXPECT_FALSE(campaign.active);
}

TEST_F(EditorTest, OnlyDeletingTheMissionBeingEditedRebuildsTheWorld) {
    editor->AddNewMission();
    const Location* shown = Location::instance.Get();
    // Adding a mission leaves the first one being edited, so the loss of index 1 changes nothing
    // in the world. Deleting index 0 further down takes the edited one, and the mission then at
    // index 0 takes over.
    editor->DeleteMission(1);
    EXPECT_EQ(Location::instance.Get(), shown);
    editor->AddNewMission();
    editor->DeleteMission(0);
    EXPECT_NE(Location::instance.Get(), shown);
    EXPECT_EQ(&editor->GetMission(), editor->GetCampaign().missions[0].get());
}

TEST_F(EditorTest, TheCameraCirclesOnlyUntilItIsMoved) {
    StepSeconds(0.2f);
    Transform& camera = Scene::Find("View")->transform();
    const float yaw = camera.Angles().y;
    StepSeconds(5);
    // The yaw grows by 3 degrees a second once 4 s have gone by: 5.2 s in all leave 1.2 s of
    // circling, or 3.6 degrees.
    EXPECT_NEAR(camera.Angles().y - yaw, 3 * (5 + 0.2f - 4), 0.5f);

    InputQueue::Key(eKey::Up, true);
    StepSeconds(0.1f);
    InputQueue::Key(eKey::Up, false);
    // Read after the key's own effect, so that only further circling could change it; 3 s of that
    // would add 9 degrees.
    const float stopped = camera.Angles().y;
    StepSeconds(3);
    EXPECT_NEAR(camera.Angles().y, stopped, 1e-3f);
}

// Two fingers are put down, then moved in steps, each as a pair of points.
struct Gesture {
    // Shown when a check fails, and compared below to choose what this gesture should do.
    const char* name;
    Vec2 first, second;          // where they start
    Vec2 firstStep, secondStep;  // how far each moves per frame
};

TEST_F(EditorTest, TwoFingersTwistTiltOrPinchTheCamera) {
    // The fingers start 200 apart. In 20 frames the spread takes them to 440, while the twist
    // moves them 160 apart in height, a turn of about 39 degrees. That twist also widens the gap
    // to about 256, so the camera must not take it for a spread.
    const Gesture gestures[] = {
        {"spread", {500, 400}, {700, 400}, {-6, 0}, {6, 0}},
        {"twist", {500, 400}, {700, 400}, {0, -4}, {0, 4}},
        {"swipe", {500, 300}, {700, 300}, {0, 6}, {0, 6}},
    };
    for (const Gesture& gesture : gestures) {
        SCOPED_TRACE(gesture.name);
        // Each gesture starts from the same view, so what an earlier one did cannot count for the
        // next.
        EditorCamera::Instance()->ResetCamera();
        Step();
        Transform& camera = Scene::Find("View")->transform();
        const Vec3 angles = camera.Angles();
        const float height = camera.Position().y;

        InputQueue::Finger(0, eTouchPhase::began, gesture.first);
        InputQueue::Finger(1, eTouchPhase::began, gesture.second);
        Step();
        Vec2 first = gesture.first, second = gesture.second;
        for (int frame = 0; frame < 20; ++frame) {
            first += gesture.firstStep;
            second += gesture.secondStep;
            InputQueue::Finger(0, eTouchPhase::moved, first);
            InputQueue::Finger(1, eTouchPhase::moved, second);
            Step();
        }
        InputQueue::Finger(0, eTouchPhase::ended, first);
        InputQueue::Finger(1, eTouchPhase::ended, second);
        Step();
        // The frame before still carries the ended touches; this one has none left.
        Step();

        const bool spread = gesture.name == std::string_view("spread");
        const bool twist = gesture.name == std::string_view("twist");
        const bool swipe = gesture.name == std::string_view("swipe");
        EXPECT_TRUE(HasLogged(spread ? "EDCAM: -> zooming" : twist ? "EDCAM: -> rotating" : "EDCAM: -> loweringAngle"));
        EXPECT_TRUE(HasLogged("EDCAM: -> reset"));
        // Each comparison is checked against a flag, so a gesture must have its own effect and
        // must not have either of the others.
        EXPECT_EQ(camera.Position().y > height + 1, spread);
        EXPECT_EQ(std::abs(camera.Angles().y - angles.y) > 1, twist);
        EXPECT_EQ(std::abs(camera.Angles().x - angles.x) > 1, swipe);
    }
}

TEST(EditorPlanes, EveryNationOffersItsPlanesEachWithANameAndAnIcon) {
    // The counts are exact: a plane added to or taken from a nation needs its number changed here
    // too.
    const std::pair<eNation, int> nations[] = {
        {eNation::us, 12}, {eNation::en, 15}, {eNation::rus, 13}, {eNation::ger, 13}, {eNation::jap, 10}};
    for (const auto& [nation, count] : nations) {
        const auto planes = MissionEditor::PlanesOf(nation);
        EXPECT_EQ(std::ssize(planes), count) << NameOf(nation);
        for (const std::string_view id : planes) {
            EXPECT_FALSE(PlayerPlane::GetNameShort(id).empty()) << id;
            EXPECT_TRUE(Texture::Find("Aircraft/Icons/" + std::string(id))) << id;
        }
    }
}

}  // namespace
}  // namespace dovrask
