/*
 * Turns the words of a script line into checks, waits, printouts and pictures of the running game.
 * A condition is parsed once into a callable; `expect` and `if` call it straight away, while
 * `until` hands it to the session to be tried against a time limit. What is on screen comes from
 * VisibleTexts and LayoutFaults, read afresh at each call, so nothing is cached here between
 * commands. A command that fails throws StepFailed.
 */
#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/core/strings.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scene.h"
#include "engine/text/text_mesh.h"
#include "playtest/commands.h"
#include "playtest/screen_reader.h"
#include "ui/controls/checkbox.h"

namespace dovrask {
namespace {

constexpr float kUsualPatience = 20;  // seconds

using Condition = std::function<bool()>;

// Looks for a part of a text, not the whole. Covered labels count too, since VisibleTexts marks
// them but keeps them in its list.
bool IsShown(std::string_view part) {
    return std::ranges::any_of(VisibleTexts(), [part](const VisibleText& seen) { return Contains(seen.text, part); });
}

/// One of the colours that scenes name, as `amber` or `$amber`, or one written as "#rrggbb".
Color ColourNamed(std::string_view name) {
    // `$amber` and `amber` look up the same constant. Only a name that is no constant and starts
    // with '#' is read as a written colour, through the same Data conversion that the constants
    // use.
    if (name.starts_with('$')) name.remove_prefix(1);
    if (const Data* constant = Resources::Project()["constants"].Find(name)) return constant->As<Color>();
    if (!name.starts_with('#')) throw StepFailed(fmt::format("there is no colour '{}'", name));
    Data written;
    written.kind = Data::eKind::text;
    written.text = name;
    return written.As<Color>();
}

bool IsShownIn(std::string_view part, const Color& colour) {
    // The tolerance holds for each channel: 0.50 matches 0.505 but not 0.52. Alpha is compared as
    // well, so a half-faded label does not match the opaque colour.
    constexpr float kNear = 0.01f;
    return std::ranges::any_of(VisibleTexts(), [&](const VisibleText& seen) {
        // Needs no null check, because VisibleTexts makes each entry from a TextMesh on that very
        // object.
        const Color& drawn = seen.object->Get<TextMesh>()->color;
        return Contains(seen.text, part) && std::abs(drawn.r - colour.r) < kNear &&
               std::abs(drawn.g - colour.g) < kNear && std::abs(drawn.b - colour.b) < kNear &&
               std::abs(drawn.a - colour.a) < kNear;
    });
}

// Takes just the words of the condition and leaves the rest of the line to the caller. Names and
// paths are captured by value while parsing, so the result can be called many times without
// touching the words again. Some results hold a reference to the game and must not outlive it.
Condition TakeCondition(const Session& game, Words& words) {
    if (words.Accept("no")) return std::not_fn(TakeCondition(game, words));
    if (words.Accept("quit")) return Application::IsQuitting;
    if (words.Accept("paused")) return [] { return Time::Scale() == 0; };
    if (words.Accept("scene")) return [name = words.Text()] { return Scene::Is(name); };
    if (words.Accept("text of store")) {
        // The key is fixed at parsing but its value is read at each call, so a wait follows later
        // changes to the store. An empty value gives false.
        return [key = words.Text()] {
            const std::string text = Preferences::GetString(key);
            return !text.empty() && IsShown(text);
        };
    }
    if (words.Accept("text")) {
        std::string part = words.Text();
        if (!words.Accept("in")) return [part] { return IsShown(part); };
        return [part, colour = ColourNamed(words.Text())] { return IsShownIn(part, colour); };
    }
    if (words.Accept("object")) return [path = words.Text()] { return Scene::Find(path) != nullptr; };
    if (words.Accept("checked")) {
        return [path = words.Text()] {
            const Object* box = Scene::Find(path);
            // A missing object or control throws instead of giving false, so `no checked` fails as
            // well, and `until checked` does not wait for the box to appear. `object` is the
            // condition for that.
            const auto* control = box ? box->Get<TwoStateControl>() : nullptr;
            if (!control) throw StepFailed(fmt::format("{} is no checkbox", path));
            return control->LooksOn();
        };
    }
    if (words.Accept("sounding")) {
        return [path = words.Text()] {
            const Object* holder = Scene::Find(path);
            const auto* source = holder ? holder->Get<AudioSource>() : nullptr;
            if (!source) throw StepFailed(fmt::format("{} plays no sound", path));
            return source->IsPlaying() && source->volume > 0;
        };
    }
    if (words.Accept("log")) return [&game, part = words.Text()] { return game.HasLogged(part); };
    if (words.Accept("opened")) {
        return [&game, address = words.Text()] { return std::ranges::count(game.host.opened, address) > 0; };
    }
    if (!words.Accept("store")) throw StepFailed("unknown condition");

    const std::string key = words.Text();
    if (words.Accept("has")) return [key, part = words.Text()] { return Contains(Preferences::Show(key), part); };
    // Only a quoted word is taken as the value to compare. In `until store coins 5` the 5 stays on
    // the line and becomes the patience, and the condition asks just whether the key exists.
    if (words.NextIsQuoted()) return [key, value = words.Text()] { return Preferences::Show(key) == value; };
    return [key] { return Preferences::HasKey(key); };
}

[[noreturn]] void FailShowingScreen(std::string_view what) {
    std::string shown;
    // Each text brings its own leading space, which is why the format below has none after
    // "showing".
    for (const VisibleText& seen : VisibleTexts()) shown += fmt::format(" \"{}\"", seen.text);
    throw StepFailed(
        fmt::format("{}; the scene is {}, showing{}", what, Scene::Name(), shown.empty() ? " no text" : shown));
}

void Expect(Session& game, Words& words) {
    if (!TakeCondition(game, words)()) FailShowingScreen("it is not so");
}

void WaitUntil(Session& game, Words& words) {
    // The condition has to be taken first, since the number of seconds follows it on the line.
    const Condition condition = TakeCondition(game, words);
    if (!game.WaitUntil(condition, words.Number(kUsualPatience))) FailShowingScreen("it did not happen in time");
}

void RunIf(Session& game, Words& words) {
    // The words left after the condition are the command to run. When the condition is false they
    // are read and dropped, so the line still ends up empty.
    if (TakeCondition(game, words)()) return RunCommand(game, words);
    while (!words.IsEmpty()) words.Text();
}

void PrintTexts(Session&, Words&) {
    for (const auto& [text, object, area, flat, clipped, covered] : VisibleTexts()) {
        fmt::print("\"{}\" {} [{:.0f} {:.0f} {:.0f} {:.0f}]{}\n", text, object->Path(), area.min.x, area.min.y,
                   area.max.x, area.max.y, covered ? " covered" : "");
    }
}

// Depth first, each level indented by two more spaces. `levels` counts the generations still to
// print below this object: 0 prints the object alone, 2 goes down to its grandchildren.
void PrintTree(const Object& object, int indent, int levels) {
    const Vec3 at = object.transform().Position();
    fmt::print("{:{}}{}{} ({:.2f} {:.2f} {:.2f})", "", indent, object.Name(), object.IsActiveSelf() ? "" : " [hidden]",
               at.x, at.y, at.z);
    for (const auto& component : object.Components()) fmt::print(" {}", component->type().name);
    fmt::print("\n");
    for (const Object* child : object.Children()) {
        if (levels > 0) PrintTree(*child, indent + 2, levels - 1);
    }
}

void PrintObjects(Session&, Words& words) {
    if (words.IsEmpty()) {
        for (const Object* root : Scene::Roots()) PrintTree(*root, 0, 0);
    } else if (const Object* top = Scene::Find(words.Text())) {
        PrintTree(*top, 0, static_cast<int>(words.Number(2)));
    }
}

void CheckLayout(Session&, Words&) {
    const std::vector<std::string> faults = LayoutFaults();
    if (!faults.empty()) throw StepFailed(fmt::format("the layout is at fault:\n  {}", fmt::join(faults, "\n  ")));
}

/// While a script is being written: all that `expect layout` would fail on, without failing.
void PrintLayout(Session&, Words&) {
    for (const std::string& fault : LayoutFaults()) fmt::print("{}: {}\n", Scene::Name(), fault);
}

void Shoot(Session& game, Words& words) {
    // The picture is written before the layout is checked, so it is there to look at when the
    // check fails the step.
    if (!game.TakePicture().SavePng(words.Text())) throw StepFailed("the picture cannot be written");
    CheckLayout(game, words);
}

}  // namespace

// Every handler gets the game and the words after the command's name. `frames` cuts its number to
// a whole one, so 2.9 steps two frames.
std::vector<Command> ObservingCommands() {
    return {
        {"wait", [](Session& game, Words& words) { game.Wait(words.Number()); }},
        {"frames", [](Session& game, Words& words) { game.Step(static_cast<int>(words.Number())); }},
        {"expect layout", CheckLayout},
        {"expect", Expect},
        {"until", WaitUntil},
        {"if", RunIf},
        {"print texts", PrintTexts},
        {"print objects", PrintObjects},
        {"print layout", PrintLayout},
        {"print store", [](Session&, Words& words) { fmt::print("{}\n", Preferences::Show(words.Text())); }},
        {"shot", Shoot},
    };
}

}  // namespace dovrask
