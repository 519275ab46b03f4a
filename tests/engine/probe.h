/*
 * Supplies a component that records the hooks called on it, and a fixture that starts each test
 * with a clean record. The hooks all go through one method, which writes the entry and then runs
 * what the test has planned for it. The diary is shared by all probes, so one string shows the
 * order of hooks across objects.
 */
#pragma once

#include "engine/scene/type_builder.h"
#include "support/game_test.h"

namespace dovrask {

/// Writes its hooks into a diary as "object.hook", and does whatever a test has set up for such an entry.
class Probe : public Component {
public:
    static void Describe(TypeBuilder<Probe>& type) {
        type.Field("other", &Probe::other)
            .Field("others", &Probe::others)
            .Field("number", &Probe::number)
            .Field("word", &Probe::word)
            .Method("SetNumber", &Probe::SetNumber)
            .Method("SetWord", &Probe::SetWord)
            .Method("Fill", &Probe::Fill)
            .Method("Ping", &Probe::Ping);
    }

    static inline std::vector<std::string> diary;
    static inline std::map<std::string, std::function<void(Probe&)>> reactions;
    // Empties the diary as it reads it, so each call returns only what came since the last, such
    // as "A.created A.enabled".
    static std::string TakeDiary() { return fmt::to_string(fmt::join(std::exchange(diary, {}), " ")); }

    void SetNumber(float value) { number = value; }
    void SetWord(const std::string& value) { word = value; }
    void Fill(Vec3& record) const { record.x = number; }
    void Ping() { Note("ping"); }

    void Note(std::string_view hook) {
        // The entry is written before its reaction runs, so entries the reaction causes come after
        // it. Taking the reaction out of the map first makes it run once and lets it set a new one
        // for the same entry.
        const auto reaction = reactions.extract(diary.emplace_back(fmt::format("{}.{}", object().Name(), hook)));
        if (reaction) reaction.mapped()(*this);
    }

    Ref<Object> other;
    std::vector<Ref<Probe>> others;
    float number = 0;
    std::string word;

private:
    void WhenCreated() override { Note("created"); }
    void WhenEnabled() override { Note("enabled"); }
    void WhenStarted() override { Note("started"); }
    void Update() override { Note("update"); }
    void LateUpdate() override { Note("late"); }
    void WhenDisabled() override { Note("disabled"); }
    void WhenDestroyed() override { Note("destroyed"); }
};

class EarlyProbe final : public Probe {
public:
    static void Describe(TypeBuilder<EarlyProbe>& type) { type.Extends<Probe>().Order(-1); }
};

struct ProbeTest : testing::Test {
    // Diary and reactions are static and would otherwise carry over from the test before.
    ProbeTest() {
        RegisterTypes<Probe, EarlyProbe>();
        Probe::diary.clear();
        Probe::reactions.clear();
    }
};

}  // namespace dovrask
