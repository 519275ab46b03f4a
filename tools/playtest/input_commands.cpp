/*
 * Turns script commands into input for the game. The table at the end pairs phrases with handlers;
 * RunCommand picks one, starts the game if need be, runs the handler and steps one more frame.
 * Handlers take their arguments from the words in order, and most put events into InputQueue, with
 * Operate letting game time pass between a press and its release. Clicks first look for a point on
 * the screen and check what lies there, so a covered control fails the step. A few handlers act on
 * scenes and missions directly, and `campaign` leaves its starting time for `print outcome`.
 */
#include <fstream>
#include <sstream>

#include "campaigns/custom_campaign_data.h"
#include "engine/core/strings.h"
#include "engine/core/time.h"
#include "engine/platform/input_queue.h"
#include "engine/scene/scene.h"
#include "engine/text/text_mesh.h"
#include "missions/generation/mission_generator.h"
#include "playtest/bot.h"
#include "playtest/commands.h"
#include "playtest/monkey.h"
#include "playtest/screen_reader.h"
#include "records/player.h"
#include "world/sky/weather.h"

namespace dovrask {
namespace {

constexpr int kPad = 0;

Vec2 Point(Words& words) {
    // Read ahead of the return, so that `mouse to 10 20` gives x 10 and y 20.
    const float x = words.Number();
    return {x, words.Number()};
}

/// "down", "up", or else a press for so many seconds.
void Operate(Session& game, Words& words, const std::function<void(bool down)>& set) {
    if (words.Accept("down")) {
        set(true);
    } else if (words.Accept("up")) {
        set(false);
    } else {
        set(true);
        // Without a number the press lasts one step, so that a frame passes between down and up.
        // The release is queued after the wait, and the step that RunCommand makes afterwards lets
        // the game see it.
        game.Wait(std::max(words.Number(0), Session::kStep));
        set(false);
    }
}

Vec2 AimAtObject(const std::string& path) {
    const Object* object = Scene::Find(path);
    const auto point = object ? ScreenPointOf(*object) : std::nullopt;
    if (!point) throw StepFailed("there is no such object on the screen");
    // A hit on something inside the object, such as its label, counts as a hit on it; anything
    // else there covers it.
    const Object* hit = HitAt(*point, *object);
    if (!hit || !hit->IsInside(*object))
        throw StepFailed(fmt::format("the click would hit {}", hit ? hit->Path() : "nothing"));
    return *point;
}

// The whole of a text is preferred to a part of one, and a control's label to a heading with the same words.
Vec2 AimAtText(const std::string& wanted) {
    std::vector<VisibleText> texts = VisibleTexts();
    std::erase_if(texts, [&](const VisibleText& text) { return !Contains(text.text, wanted); });
    // Of "Start game" and "Start", a wanted "Start" tries the second first. The partition is
    // stable, so texts that match equally well stay in the order VisibleTexts gave.
    std::ranges::stable_partition(texts, [&](const VisibleText& text) { return text.text == wanted; });

    std::string problem = "no such text is visible";
    for (const VisibleText& text : texts) {
        const Object* hit = HitAt(text.area.Center(), *text.object);
        // A label may lie inside the control that is hit, or beside it under a common parent, so
        // either relation will do. A text without a parent stands for its own control.
        const Object* control = text.object->Parent() ? text.object->Parent() : text.object;
        if (hit && hit->Answers("Click") && (text.object->IsInside(*hit) || hit->IsInside(*control)))
            return text.area.Center();
        // Goes on to the next candidate; if none can be clicked, the error tells what covered the
        // last one tried.
        problem = fmt::format("the click would hit {}", hit ? hit->Path() : "nothing");
    }
    throw StepFailed(problem);
}

Vec2 Aim(Words& words) {
    // Quotes decide the meaning: a quoted argument is text shown on the screen, a bare one is an
    // object's path.
    return words.NextIsQuoted() ? AimAtText(words.Text()) : AimAtObject(words.Text());
}

void Click(Session& game, Words& words) {
    // Found once, before the press: the release comes at the same point even if the object has
    // moved meanwhile.
    const Vec2 point = Aim(words);
    if (Platform::haveTouch()) {
        return Operate(game, words, [point](bool down) {
            InputQueue::Finger(0, down ? eTouchPhase::began : eTouchPhase::ended, point);
        });
    }
    // The button event carries no position, so the pointer has to be there first.
    InputQueue::MouseMove(point);
    Operate(game, words, [](bool down) { InputQueue::MouseButton(eMouseButton::left, down); });
}

void Key(Session& game, Words& words) {
    const eKey key = words.Named<eKey>();
    Operate(game, words, [key](bool down) {
        InputQueue::Key(key, down);
        // These two keys also type a character, once per press and not on release; other keys send
        // no text from here.
        if (down && key == eKey::Backspace) InputQueue::Type("\b");
        if (down && key == eKey::Return) InputQueue::Type("\r");
    });
}

void MouseButton(Session& game, Words& words) {
    const auto button = words.Named<eMouseButton>();
    Operate(game, words, [button](bool down) { InputQueue::MouseButton(button, down); });
}

void PadButton(Session& game, Words& words) {
    const auto button = words.Named<ePadButton>();
    Operate(game, words, [button](bool down) { InputQueue::PadButton(kPad, button, down); });
}

void Finger(Session&, Words& words) {
    // Id and phase get statements of their own, because C++ leaves open in which order a call's
    // arguments are evaluated, and the words must be taken in script order.
    const auto id = static_cast<int>(words.Number());
    const auto phase = words.Named<eTouchPhase>();
    InputQueue::Finger(id, phase, Point(words));
}

void Tilt(Session&, Words& words) {
    const Vec2 across = Point(words);
    InputQueue::Tilt({across, words.Number()});
}

void AttachPad(Session&, Words& words) {
    const ePadFamily family = words.IsEmpty() ? ePadFamily::xbox : words.Named<ePadFamily>();
    InputQueue::AttachPad({.id = kPad, .name = "Scripted pad", .family = family, .motors = 2});
}

void PadAxis(Session&, Words& words) {
    const auto axis = words.Named<ePadAxis>();
    InputQueue::PadAxis(kPad, axis, words.Number());
}

void SendMessage(Session&, Words& words) {
    Object* receiver = Scene::Find(words.Text());
    if (!receiver) throw StepFailed("there is no such active object");
    const std::string method = words.Text();
    // No further word means a call without an argument. The words true and false are tried before
    // a number, and quotes make a text, so "5" is sent as text and 5 as an integer.
    if (words.IsEmpty()) return receiver->Send(method);
    if (words.Accept("true")) return receiver->Send(method, true);
    if (words.Accept("false")) return receiver->Send(method, false);
    words.NextIsQuoted() ? receiver->Send(method, words.Text())
                         : receiver->Send(method, static_cast<int>(words.Number()));
}

/// Orders a mission as the editor's test flight does: over location N, in a climate and a weather, against the targets
/// that follow.
void OrderMission(Session&, Words& words) {
    auto mission = std::make_shared<CustomMissionData>();
    mission->locationID = static_cast<int>(words.Number());
    mission->terrainCondition = words.Named<eCondition>();
    // Night is not read as an eWeather name but has a value of its own, so it is tried first.
    mission->weatherType = words.Accept("night") ? CustomMissionData::kNight : words.Named<eWeather>();
    // Each word left is one target and becomes one task; naming a type twice gives two tasks.
    while (!words.IsEmpty()) {
        mission->tasks.push_back(
            {.type = eTask::destroyEnemy, .eqType = words.Named<eqType>(), .count = 1, .waves = 1});
    }
    mission->planes.push_back({.prefabID = "Ef__Spitfire", .level = 1});
    auto campaign = std::make_shared<CustomCampaignData>();
    mission->enemyNation = campaign->GetPossibleEnemies().front();
    campaign->missions.push_back(mission);
    // The campaign's list already holds its own reference to the mission, so moving this one away
    // keeps the mission alive.
    MissionGenerator::InitCustomMissionType(std::move(campaign), std::move(mission), true);
    Scene::Load("orders");
}

/// When the mission that `campaign` began took off, in game time.
float sortieBegan = 0;

/// Begins mission N (from 1) of a campaign text, given whole or as the file that holds it, as a player of the community
/// does: from the base, with the campaign's own planes.
void FlyCampaign(Session& game, Words& words) {
    std::string text = words.Text();
    // An argument that opens as a file is replaced by the file's contents; otherwise it is itself
    // the campaign text.
    if (std::ifstream file(text); file) {
        std::ostringstream whole;
        whole << file.rdbuf();
        text = whole.str();
        while (text.ends_with('\n') || text.ends_with('\r')) text.pop_back();
    }
    auto campaign = CustomCampaignData::Parse(text);
    if (!campaign) throw StepFailed("the campaign does not parse");
    const auto number = static_cast<size_t>(words.Number());
    // Checked before anything in the game changes. With three missions, 1 to 3 pass, and 3 becomes
    // index 2 below.
    if (number < 1 || number > campaign->missions.size())
        throw StepFailed(fmt::format("the campaign has {} missions", campaign->missions.size()));
    auto shared = std::make_shared<CustomCampaignData>(std::move(*campaign));
    Player::SetCommunityMode(true);
    MissionGenerator::InitCustomMissionType(shared, shared->missions[number - 1], false);
    Scene::Load("base");
    if (!game.WaitUntil([] { return Scene::Is("mission"); }, 60)) throw StepFailed("the mission did not load");
    // Taken once the mission scene is there, so the time spent in the base and on loading does not
    // count.
    sortieBegan = Time::Now();
}

/// How the mission stands: won, lost and why, or still open; and the game time since `campaign` began it.
void PrintOutcome(Session&, Words&) {
    std::string outcome = "open";
    if (Scene::Find("Success/Claim")) {
        outcome = "won";
    } else if (Scene::Find("Failure/Leave")) {
        const Object* reason = Scene::Find("Failure/Reason");
        outcome = reason ? fmt::format("lost: {}", reason->Get<TextMesh>()->text) : "lost";
    }
    // Begun at 40 and won at 352, this prints "won after 312 s". Without an earlier `campaign` the
    // start is 0, and the whole game time is printed.
    fmt::print("{} after {:.0f} s\n", outcome, Time::Now() - sortieBegan);
}

}  // namespace

std::vector<Command> InputCommands() {
    // The first phrase that fits wins, so longer ones stand before their beginnings: "mouse to"
    // before "mouse", and "pad axis" before "pad".
    return {
        {"click", Click},
        {"key", Key},
        {"type", [](Session&, Words& words) { InputQueue::Type(words.Text()); }},
        {"mouse to", [](Session&, Words& words) { InputQueue::MouseMove(Point(words)); }},
        {"mouse over", [](Session&, Words& words) { InputQueue::MouseMove(Aim(words)); }},
        {"mouse", MouseButton},
        {"wheel", [](Session&, Words& words) { InputQueue::Wheel(words.Number()); }},
        {"touch", Finger},
        {"tilt", Tilt},
        {"pad attach", AttachPad},
        {"pad detach", [](Session&, Words&) { InputQueue::DetachPad(kPad); }},
        {"pad axis", PadAxis},
        {"pad", PadButton},
        {"focus lost", [](Session&, Words&) { InputQueue::Focus(false); }},
        {"focus gained", [](Session&, Words&) { InputQueue::Focus(true); }},
        {"fly", [](Session& game, Words& words) { Fly(game, words.Number()); }},
        {"monkey",
         [](Session& game, Words& words) {
             // Taken before the call for the sake of word order. The second number is the round, 0
             // if left out.
             const float seconds = words.Number();
             Monkey(game, seconds, static_cast<int>(words.Number(0)));
         }},
        {"send", SendMessage},
        {"load", [](Session&, Words& words) { Scene::Load(words.Text()); }},
        {"mission", OrderMission},
        {"campaign", FlyCampaign},
        {"print outcome", PrintOutcome},
    };
}

}  // namespace dovrask
