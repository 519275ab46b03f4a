/*
 * Builds objects from scene text, inline or in files written to mounted packs, and checks what
 * comes out or which error is reported. Inline text goes through Stage; scene files go through
 * Scene::Load, whose outcome is looked at after a Step. An expected error is announced with
 * ExpectError before the call that causes it. A scene that cannot be built leaves the menu loaded,
 * and Scene::TakeRefused hands over its file name.
 */
#include <fstream>

#include "engine/assets/resources.h"
#include "engine/physics/collider.h"
#include "engine/platform/application.h"
#include "engine/probe.h"

namespace dovrask {
namespace {

using SceneFileTest = ProbeTest;

TEST_F(SceneFileTest, TemplatesTakeParametersRepeatsAndEdits) {
    Object& shelf = Stage(R"(
- from: fixtures/shelf
  with: {count: 3, gap: 4, lid: true}
  edit:
    Box2: {active: false, BoxCollider: {center: [0, 0, 7]}}
  children:
    - {name: $item.name, repeat: [{name: Jar, price: 3}], Probe: {word: "$$$item.price for $(7 // 2) $(item.name)s"}})");
    EXPECT_EQ(shelf.Name(), "Shelf");
    EXPECT_THAT(shelf.Find("Box0")->transform().Position(), IsNear({-4, 2, 0}));
    EXPECT_EQ(shelf.Find("Box0")->Layer(), LayerNumber("Hull"));
    EXPECT_EQ(shelf.Find("Lid")->Layer(), LayerNumber("Ground"));
    // A doubled dollar is a plain one, 7 // 2 divides to the whole number 3, and the brackets end
    // the name so that an s can follow it.
    EXPECT_EQ(shelf.Find("Jar")->Get<Probe>()->word, "$3 for 3 Jars");

    // The edit goes into the collider that the template made: there is still one, with its centre
    // replaced and its size kept.
    const auto boxes = shelf.Find("Box2")->GetAll<BoxCollider>();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->Size(), Vec3(1, 4, 1));
    EXPECT_EQ(boxes[0]->Center(), Vec3(0, 0, 7));
    EXPECT_FALSE(boxes[0]->IsLive());
}

TEST_F(SceneFileTest, ANameFindsTheNearestObject) {
    // Both windows hold a Title, and a row must get the one in its own window. The star gathers
    // the two rows of that window, not all four.
    Stage(R"(
- name: Window
  repeat: 2
  Probe: {others: Row*}
  children:
    - {name: Title}
    - {name: Panel, children: [{name: Row$i, repeat: 2, Probe: {other: Title}}]})");
    for (const Object* window : Scene::Roots()) {
        const auto& rows = window->Get<Probe>()->others;
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[1]->other, window->Find("Title"));
    }
}

TEST_F(SceneFileTest, EveryFaultNamesItsLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"Prob:", "unknown component type 'Prob'"},
        {"Probe: {numbr: 1}", "Probe has no field 'numbr'"},
        {"Probe: {number: many}", "expected a number"},
        {"Probe: {other: Nobody}", "no object at 'Nobody'"},
        {"Probe: {others: res:Fixtures/Cupboard}", "'res:Fixtures/Cupboard' has no Probe"},
        {"AudioSource: {clip: Silence}", "unknown sound 'Silence'"},
        {"from: Nowhere", "unknown template 'Nowhere'"},
        {"at: $nothing", "unknown parameter 'nothing'"},
        {"layer: Attic", "unknown layer 'Attic'"},
        {"position: 3", "unknown key 'position'"},
    };
    for (const auto& [line, error] : cases) {
        ExpectError("stage:2: " + error);
        Stage("- name: A\n  " + line);
    }
}

// A scene cut off half-way names what it has lost: built, its components would be left without what they were given.
// The game goes back to the menu instead, which tells the player which file it could not load.
TEST_F(SceneFileTest, AMissingOrDamagedSceneIsRefusedForTheMenu) {
    const std::filesystem::path folder = Application::DataFolder() / "pack";
    std::filesystem::create_directories(folder / "scenes");
    const std::pair<std::string, std::string> scenes[] = {
        {"whole", "- {name: Whole}"},
        {"cut", "- {name: Cut, Probe: {other: /Cut/Lost}}\n"},
        {"garbled", "- {name: Garbled, at: [0"},
    };
    // The stream is a temporary, so each file is flushed and closed before the pack is mounted.
    for (const auto& [name, text] : scenes) std::ofstream(folder / "scenes" / (name + ".yaml")) << text;
    ASSERT_TRUE(Resources::Mount(folder, "pack"));

    ExpectError("no object at '/Cut/Lost'");
    ExpectError("pack/scenes/garbled.yaml:1");
    ExpectError("is damaged");
    ExpectError("There is no scene 'absent'");
    for (const char* name : {"cut", "garbled", "cut", "absent"}) {
        // Starting from a good scene each time shows that the menu comes from this refusal and not
        // from the last one. The cut scene comes twice, since a second try must be refused as
        // well.
        Scene::Load("whole");
        Step();
        ASSERT_TRUE(Scene::Is("whole"));
        Scene::Load(name);
        Step();
        EXPECT_TRUE(Scene::Is("menu")) << name;
        EXPECT_FALSE(Scene::Find("Cut") || Scene::Find("Garbled")) << name;
        EXPECT_EQ(Scene::TakeRefused(), std::string(name) + ".yaml");
        EXPECT_FALSE(Application::IsQuitting());
    }
    // Taking the name clears it: the loop has just taken absent.yaml.
    EXPECT_EQ(Scene::TakeRefused(), "");
}

// Read ahead on a thread of its own, a scene and the templates that it names are built as they would have been, and a
// fault in one is told as the scene is loaded, which refuses it as before.
TEST_F(SceneFileTest, AForeseenSceneIsBuiltAsReadAndToldOfItsFaultsAsItIsLoaded) {
    const std::filesystem::path folder = Application::DataFolder() / "ahead";
    std::filesystem::create_directories(folder / "scenes");
    std::filesystem::create_directories(folder / "templates" / "Ahead");
    const std::pair<std::string, std::string> files[] = {
        {"scenes/near.yaml", "- {name: Near, from: Ahead/Lamp}"},
        {"scenes/far.yaml", "- {name: Far, from: Ahead/Cracked}"},
        {"templates/Ahead/Lamp.yaml", "name: Lamp\nchildren: [{from: Ahead/Wick}]"},
        {"templates/Ahead/Wick.yaml", "name: Wick\nProbe: {word: lit}"},
        {"templates/Ahead/Cracked.yaml", "name: Cracked\nat: [0"},
    };
    for (const auto& [name, text] : files) std::ofstream(folder / name) << text;
    ASSERT_TRUE(Resources::Mount(folder, "ahead"));

    int errors = 0;
    {
        // The subscription ends with the block, so parsing has to be awaited inside it, or errors
        // logged late would go uncounted. Neither the cracked template nor the scene without a
        // file may log one yet.
        const Log::Subscription counting(
            [&](eLogLevel level, std::string_view) { errors += level == eLogLevel::error; });
        Scene::Foresee({"near", "far", "nowhere"});
        Resources::AwaitParsing();
    }
    EXPECT_EQ(errors, 0);

    Scene::Load("near");
    Step();
    ASSERT_TRUE(Scene::Is("near"));
    // The scene names Lamp and Lamp names Wick, so this needs both templates. The name given in
    // the scene, Near, replaces Lamp in the path.
    const Object* wick = Scene::Find("Near/Wick");
    ASSERT_TRUE(wick);
    EXPECT_EQ(wick->Get<Probe>()->word, "lit");

    ExpectError("ahead/templates/Ahead/Cracked.yaml:2");
    ExpectError("ahead/templates/Ahead/Cracked.yaml:1: expected an object");
    ExpectError("is damaged");
    Scene::Load("far");
    Step();
    EXPECT_TRUE(Scene::Is("menu"));
    EXPECT_EQ(Scene::TakeRefused(), "far.yaml");
}

TEST_F(SceneFileTest, ATemplateIsOneInertObjectFoundByKeyAlone) {
    Object* cupboard = Templates::Find("Fixtures/Cupboard");
    // Case makes no difference to a key, and the same object is handed out again. Its collider is
    // not live, whereas a copy's is.
    EXPECT_EQ(Templates::Find("FIXTURES/cupboard"), cupboard);
    EXPECT_FALSE(cupboard->GetInChildren<BoxCollider>()->IsLive());
    EXPECT_TRUE(cupboard->Copy().GetInChildren<BoxCollider>()->IsLive());
    for (const char* path : {"Fixtures/Missing", "Fixtures/../Fixtures/Cupboard", "Fixtures/Cupboard.yaml", ""}) {
        EXPECT_FALSE(Templates::Find(path)) << path;
    }
}

}  // namespace
}  // namespace dovrask
