/*
 * Checks the order in which the engine calls hooks, and what becomes of objects and references
 * when hooks themselves copy, hide or destroy. Each Probe writes its calls into a shared diary as
 * object and hook, and Probe::reactions lets a case run code inside a named hook. A case stages
 * objects, steps frames and compares the diary. TakeDiary also empties it, so some cases call it
 * just to drop the entries from staging.
 */
#include "engine/engine.h"
#include "engine/probe.h"

namespace dovrask {
namespace {

using LifeCycleTest = ProbeTest;

TEST_F(LifeCycleTest, HooksRunInOrderOfPassThenTypeThenCreation) {
    // B comes first in each pass because of its type, though it is the child. Off is inactive and
    // gets no hook at all.
    Object& a = Stage("[{name: A, Probe: , children: [{name: B, EarlyProbe: }, {name: Off, active: false, Probe: }]}]");
    EXPECT_EQ(Probe::TakeDiary(), "B.created A.created B.enabled A.enabled");

    // Destroying twice counts once, and it takes effect only at the end of the frame: both objects
    // still start and update before they go. Disabling is finished for both before the first is
    // destroyed, and then the parent goes before its child.
    a.Destroy();
    a.Destroy();
    Step();
    EXPECT_EQ(Probe::TakeDiary(),
              "B.started A.started B.update A.update B.late A.late B.disabled A.disabled A.destroyed B.destroyed");
}

TEST_F(LifeCycleTest, EnableAndDisableStayPairedWhenHooksShowAndHide) {
    const auto hide = [](Probe& probe) { probe.object().SetActive(false); };
    const auto flicker = [](Probe& probe) {
        probe.object().SetActive(false);
        probe.object().SetActive(true);
    };
    // Hiding A as it is created keeps B from being created at all. Hiding it as it is enabled
    // comes too late for that, but B is then never enabled and so gets no disabled call either.
    const struct {
        std::string hook;
        std::function<void(Probe&)> reaction;
        std::string diary;
    } cases[] = {
        {"A.created", hide, "A.created"},
        {"A.enabled", hide, "A.created B.created A.enabled A.disabled"},
        {"A.enabled", flicker, "A.created B.created A.enabled A.disabled A.enabled B.enabled"},
        {"B.enabled", [](Probe& b) { b.object().Parent()->SetActive(false); },
         "A.created B.created A.enabled B.enabled A.disabled B.disabled"},
    };
    for (const auto& [hook, reaction, diary] : cases) {
        // A reaction runs once and is then gone; otherwise the flicker, which enables A again,
        // would set itself off without end.
        Probe::reactions[hook] = reaction;
        Stage("[{name: A, Probe: , children: [{name: B, Probe: }]}]");
        EXPECT_EQ(Probe::TakeDiary(), diary);
    }
}

TEST_F(LifeCycleTest, ACopyMadeInAnUpdateStartsInTheNextFrame) {
    Object& model = Stage("[{name: Copy, active: false, Probe: }, {name: Maker, Probe: }]");
    Step();
    Probe::TakeDiary();
    // The copy is created and enabled at once, inside the update, but its start, update and late
    // calls wait for the second frame. There Maker, being older, still updates first.
    Probe::reactions["Maker.update"] = [&](Probe&) { model.Copy().SetActive(true); };
    Step(2);
    EXPECT_EQ(
        Probe::TakeDiary(),
        "Maker.update Copy.created Copy.enabled Maker.late Copy.started Maker.update Copy.update Maker.late Copy.late");
}

TEST_F(LifeCycleTest, AReferenceGoesEmptyAndNeverMeetsItsSlotsNextOwner) {
    Object& first = Stage("[{name: A, Probe: }]");
    const Ref<Object> object = first;
    const Ref<Probe> probe = first.Get<Probe>();

    probe->Remove();
    // Removal waits for the end of the frame, so the reference holds until then.
    EXPECT_TRUE(probe);
    Step();
    EXPECT_FALSE(probe);

    first.Destroy();
    Step();
    // New objects may take over the freed slot; the old reference must not start pointing at one
    // of them.
    for (int i = 0; i < 10; ++i) EXPECT_NE(object.Get(), &Object::Create("Later"));
    EXPECT_FALSE(object);
}

TEST_F(LifeCycleTest, AHookMayRescueAChildAndDestroyOthers) {
    Object& ship = Stage("[{name: Ship, Probe: , children: [{name: Wake, Probe: }]}, {name: Escort}]");
    // References and not plain pointers, since they are tested after their objects may have gone.
    const Ref<Object> wake = ship.Find("Wake"), escort = Scene::Find("Escort");
    // The hook runs before the children are destroyed, so Wake can still be moved out. Escort,
    // destroyed from within it, goes in the same frame.
    Probe::reactions["Ship.destroyed"] = [&](Probe&) {
        wake->SetParent(nullptr);
        escort->Destroy();
    };
    ship.Destroy();
    Step();
    EXPECT_TRUE(wake && wake->Get<Probe>()->IsLive());
    EXPECT_FALSE(escort);
}

TEST_F(LifeCycleTest, ASceneLoadWaitsForTheFrameAndSparesWhatPersists) {
    Object& keeper = Stage("[{name: Keeper, Probe: , children: [{name: Child}]}, {name: Old, Probe: }]");
    keeper.Persist();
    Scene::WhenLoaded(*keeper.Get<Probe>(), [] { Probe::diary.push_back("loaded:" + Scene::Name()); });
    Step();

    // The name is matched whatever its case, and Scene::Name gives the scene's own spelling, as
    // the diary shows.
    Scene::Load("fullscreenPASS");
    EXPECT_TRUE(Scene::Find("Old"));
    Step();
    EXPECT_THAT(Probe::TakeDiary(), testing::EndsWith("Old.late Old.disabled Old.destroyed loaded:FullScreenPass"));
    EXPECT_TRUE(Scene::Find("Keeper/Child"));

    // Persisting spares an object from scene loads, not from the engine's end.
    Engine::Stop();
    EXPECT_EQ(Probe::TakeDiary(), "Keeper.disabled Keeper.destroyed");
}

TEST_F(LifeCycleTest, ALoadAskedForWhileLoadingComesBeforeTheNextUpdates) {
    Object& keeper = Stage("[{name: Keeper, Probe: }]");
    keeper.Persist();
    int loads = 0;
    Scene::WhenLoaded(*keeper.Get<Probe>(), [&] {
        Probe::diary.push_back("loaded");
        // Only the first load asks for another; without the count each would ask for the next for
        // ever. Both are done within one frame, with no update between them.
        if (++loads == 1) Scene::Load("FullScreenPass");
    });
    Step();
    Probe::TakeDiary();

    Scene::Load("FullScreenPass");
    Step();
    EXPECT_THAT(Probe::TakeDiary(), testing::EndsWith("Keeper.late loaded loaded"));
}

TEST_F(LifeCycleTest, ACopyRedirectsInnerReferencesAndKeepsOuterOnes) {
    Object& row = Stage(R"(
- name: Row
  Probe: {other: /List, others: [Tick, .], number: 3}
  children: [{name: Tick, active: false, Probe: {other: ..}}]
- name: List)");
    Object& copy = row.Copy();
    const Probe& probe = *copy.Get<Probe>();
    // List lies outside the copied tree, so both rows share it. References to the row itself or to
    // its child must lead to the copy's own, or a change to the copy would reach the original.
    EXPECT_EQ(probe.other, Scene::Find("List"));
    EXPECT_THAT(probe.others, testing::ElementsAre(copy.Find("Tick")->Get<Probe>(), &probe));
    EXPECT_EQ(probe.others[0]->other, &copy);
    EXPECT_EQ(probe.number, 3);
}

TEST_F(LifeCycleTest, MessagesReachEveryComponentOfAnActiveObject) {
    Object& object = Stage("[{name: A, Probe: [{enabled: false}, {}]}]");
    const auto probes = object.GetAll<Probe>();
    Probe::TakeDiary();

    object.Send("SetNumber", 4);
    object.Send("SetWord", "roger");
    Vec3 record;
    // The record is passed so that the receiver can write to it; the 4 read below was stored by
    // SetNumber. The first probe is disabled and gets messages all the same.
    object.Send("Fill", record);
    EXPECT_EQ(probes[0]->word, "roger");
    EXPECT_EQ(record.x, 4);

    Probe::reactions["A.ping"] = [](Probe& probe) { probe.object().SetActive(false); };
    // This Ping reaches both probes, though the first hides the object half way through. The next
    // one finds it inactive and reaches neither.
    object.Send("Ping", 1.5f);
    object.Send("Ping");
    EXPECT_EQ(Probe::TakeDiary(), "A.ping A.disabled A.ping");

    object.SetActive(true);
    // Offer only reports that nobody took the message, where Send logs an error, which must be
    // announced beforehand.
    EXPECT_FALSE(object.Offer("Missing"));
    ExpectError("no receiver for the message Missing");
    object.Send("Missing");
    ExpectError("wrong kind of argument");
    object.Send("SetNumber", "four");
}

}  // namespace
}  // namespace dovrask
