/*
 * Plays the game at random for a given time and fails the step, or ends the process, when the game
 * crashes, hangs or gets stuck. Monkey derives a seed, sets up the crash handlers and a watchdog
 * thread, and then lets Player act step by step, comparing the screen after each step with the one
 * before. Steps go into one global diary, which the loop, the signal handlers and the watchdog
 * print when something goes wrong. If the game quits early, the time left is written to a file in
 * the data folder, from which the parent process starts the next round.
 */
#include "playtest/monkey.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <map>
#include <random>
#include <thread>

#include <unistd.h>

#include "engine/core/strings.h"
#include "engine/platform/application.h"
#include "engine/platform/input_queue.h"
#include "engine/scene/scene.h"
#include "flight/player/plane_steering.h"
#include "playtest/bot.h"
#include "playtest/screen_reader.h"

// Sanitizer builds end through this after their report; other builds have no such function.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the sanitizers' own name.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace dovrask {
namespace {

constexpr int kPad = 0;
constexpr float kStuckSeconds = 30;                   // of game time with nothing to click and no change on the screen
constexpr auto kHangTime = std::chrono::seconds(60);  // of real time for one frame

constexpr std::array kKeys{eKey::Escape, eKey::Return, eKey::Space, eKey::Tab,       eKey::Backspace, eKey::Up,
                           eKey::Down,   eKey::Left,   eKey::Right, eKey::W,         eKey::A,         eKey::S,
                           eKey::D,      eKey::F,      eKey::G,     eKey::Q,         eKey::B,         eKey::R,
                           eKey::T,      eKey::N,      eKey::E,     eKey::LeftShift, eKey::F1,        eKey::Digit1};
constexpr std::array kSizes{Resolution{1280, 720}, Resolution{1024, 768},  Resolution{2560, 1080},
                            Resolution{800, 600},  Resolution{1920, 1080}, Resolution{720, 1280}};
// Ordinary words, nothing at all, digits, blanks alone, letters outside ASCII and a long name:
// what a text field may be given.
constexpr std::array kTexts{"Hans", "", "1944", "  ", "Ωmega ü", "a very long name for a squadron leader"};

/// The last steps, kept in plain memory so that they can be printed from a signal handler or a dying process.
class Diary {
public:
    void Begin(std::string_view heading) { Copy(heading, header); }

    void Note(std::string_view step) {
        // A ring of lines: `next` counts all notes and is never wrapped itself, so with 40 lines
        // note 42, counted from 0, overwrites slot 2.
        Copy(step, lines[next % kLines]);
        ++next;
    }

    /// Only async-signal-safe calls.
    void Print() const {
        Write(header);
        // Oldest first. After 45 notes it prints 5 to 44, after 3 notes 0 to 2; the comparison
        // keeps the unsigned subtraction from wrapping below zero.
        for (size_t i = next > kLines ? next - kLines : 0; i < next; ++i) {
            Write("  ");
            Write(lines[i % kLines]);
        }
    }

private:
    static constexpr size_t kLines = 40, kWidth = 200;

    // The array's size is deduced, so the same code serves the header and the lines and cannot be
    // given a wrong length.
    template <size_t N>
    static void Copy(std::string_view text, char (&into)[N]) {
        // Two places stay free for the newline and the closing zero, so at most 198 bytes of a
        // text are kept and the rest is cut off.
        const size_t length = std::min(text.size(), N - 2);
        std::copy_n(text.data(), length, into);
        into[length] = '\n';
        into[length + 1] = '\0';
    }

    static void Write(const char* text) {
        // Counted by hand, so that printing from a signal handler calls nothing but `write`.
        size_t length = 0;
        while (text[length]) ++length;
        [[maybe_unused]] const auto written = write(STDERR_FILENO, text, length);
    }

    char header[kWidth]{};
    char lines[kLines][kWidth]{};
    size_t next = 0;
};

// Global because a signal handler and the sanitizers' callback are plain functions that cannot be
// handed an object.
Diary diary;

void PrintDiary() {
    diary.Print();
}

void PrintDiaryAndDie(int signal) {
    PrintDiary();
    // With the default action back in place, raising the signal again ends the process by that
    // same signal, which lets the parent report a crash and name it.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void ReportCrashes() {
    std::signal(SIGABRT, PrintDiaryAndDie);
    // The weak function's address is null unless a sanitizer is linked in. With one, the memory
    // and arithmetic signals are left to it, and the diary follows its report.
    if (__sanitizer_set_death_callback) return __sanitizer_set_death_callback(PrintDiary);
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(signal, PrintDiaryAndDie);
}

/// Ends the process if the game stops finishing frames.
class Watchdog {
public:
    explicit Watchdog(const Session& game)
        : thread([&game](const std::stop_token& stop) {
              // Progress is a change in the count of finished frames, measured by the steady
              // clock, since game time stands still along with a hung game.
              long frames = game.FramesDone();
              auto lastProgress = std::chrono::steady_clock::now();
              // Looks four times a second, so a hang is noticed soon after its 60 seconds, and the
              // thread may take a quarter of a second to end when asked.
              while (!stop.stop_requested()) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(250));
                  if (const long now = game.FramesDone(); now != frames) {
                      frames = now;
                      lastProgress = std::chrono::steady_clock::now();
                  } else if (std::chrono::steady_clock::now() - lastProgress > kHangTime) {
                      fmt::print(stderr, "monkey: the game hangs; no frame has ended for {} s\n", kHangTime.count());
                      PrintDiary();
                      // Leaves at once, without destructors or exit handlers, which might wait for
                      // the thread that hangs.
                      _exit(EXIT_FAILURE);
                  }
              }
          }) {}

private:
    // A jthread asks its thread to stop and joins it on destruction, so the session is no longer
    // watched once Monkey has returned or thrown.
    std::jthread thread;
};

struct Control {
    // Not owned, and read only before the step lets the game run on, since a frame may destroy the
    // object.
    const Object* object;
    Vec2 point;
};

/// What a click could reach: active objects that answer one, at their middle, where nothing else covers them.
std::vector<Control> Controls() {
    std::vector<Control> found;
    Scene::Visit([&](const Object& object) {
        if (!object.Answers("Click")) return;
        const auto point = ScreenPointOf(object);
        // An object without a point on the screen is left out, as is one where nothing or
        // something foreign would be hit.
        const Object* hit = point ? HitAt(*point, object) : nullptr;
        if (hit && hit->IsInside(object)) found.push_back({&object, *point});
    });
    return found;
}

bool IsExit(const Object& control) {
    return control.Name() == "Exit" || control.Name() == "Quit";
}

/// A screen is the scene and the texts it shows; the monkey is stuck while it stays the same with nothing to click.
std::string ScreenNow() {
    // Gives for instance "base|Start|Options". Any change of a visible text, such as a running
    // counter, makes it another screen.
    std::string screen = Scene::Name();
    for (const VisibleText& text : VisibleTexts()) screen += "|" + text.text;
    return screen;
}

class Player {
public:
    Player(Session& game, int seed) : game(game), random(static_cast<std::mt19937::result_type>(seed)) {}

    size_t ControlsPressed() const { return pressed.size(); }

    /// One step: something done, then a wait.
    void Act() {
        const std::vector<Control> controls = Controls();
        // Stays empty when the roll leads to nothing, such as flying without a plane, and then no
        // note is made.
        stepName.clear();
        // The bounds rise, so their differences are the chances: 40 in 100 for a control, 8 a
        // random point, 16 a key, 2 text, 10 the pad, 4 tilt or pointer, 3 size, 3 focus, 14
        // flying. Without controls the first 40 fall through to the random point.
        const int roll = Pick(100);
        if (roll < 40 && !controls.empty()) {
            const Control& control = Unfamiliar(controls);
            // Leaving the game is a way out too, but a restart now and then is enough of it.
            if (!IsExit(*control.object) || Pick(10) == 0) Click(control.point, control.object->Path());
        } else if (roll < 48) {
            Click(RandomPoint(), "");
        } else if (roll < 64) {
            const eKey key = kKeys[Pick(kKeys.size())];
            Say("key {}", NameOf(key));
            Hold([key](bool down) { InputQueue::Key(key, down); });
            if (key == eKey::Return) InputQueue::Type("\r");
            if (key == eKey::Backspace) InputQueue::Type("\b");
        } else if (roll < 66) {
            const char* text = kTexts[Pick(kTexts.size())];
            Say("type \"{}\"", text);
            InputQueue::Type(text);
        } else if (roll < 76) {
            Pad();
        } else if (roll < 80) {
            const Vec2 point = RandomPoint();
            if (Platform::haveTouch()) {
                Say("tilt");
                InputQueue::Tilt({Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)});
            } else {
                Say("mouse to {:.0f} {:.0f}, wheel", point.x, point.y);
                InputQueue::MouseMove(point);
                // From -3 to 3, so both directions and no turn at all occur.
                InputQueue::Wheel(static_cast<float>(Pick(7) - 3));
            }
        } else if (roll < 83) {
            const Resolution size = kSizes[Pick(kSizes.size())];
            Say("size {}x{}", size.width, size.height);
            game.host.display.resolution = size;
        } else if (roll < 86) {
            Say("focus lost, then gained");
            InputQueue::Focus(false);
            // Focus comes back after at most 3 seconds, and also when the wait is cut short by a
            // quit.
            Wait(Uniform(0.1f, 3));
            InputQueue::Focus(true);
        } else if (PlaneSteering::GetPlane() && Time::Scale() > 0) {
            // Long enough for a fight to develop; the branch needs a plane and running time, so a
            // paused mission is not flown.
            const float seconds = Uniform(5, 60);
            Say("fly {:.0f}", seconds);
            Fly(game, seconds);
        }
        if (!stepName.empty())
            diary.Note(fmt::format("{:9.1f} s  {}: {}", Time::UnscaledNow(), Scene::Name(), stepName));
        Wait(Uniform(0.05f, 1.5f));
    }

private:
    template <class... Args>
    void Say(fmt::format_string<Args...> format, Args&&... arguments) {
        stepName = fmt::format(format, std::forward<Args>(arguments)...);
    }

    /// Controls that it has pressed less often are likelier, so that it gets deeper into the windows.
    const Control& Unfamiliar(const std::vector<Control>& controls) {
        std::vector<double> weights;
        weights.reserve(controls.size());
        // A control not chosen before weighs 1, one chosen three times 0.25. The list must not be
        // empty, which Act checks before it calls.
        for (const Control& control : controls) weights.push_back(1.0 / (1 + pressed[control.object->Path()]));
        const Control& chosen = controls[std::discrete_distribution<size_t>(weights.begin(), weights.end())(random)];
        // Counts the choice, so an exit that Act then leaves alone also becomes less likely.
        ++pressed[chosen.object->Path()];
        return chosen;
    }

    // Both bounds of the distribution are included, hence the minus one: Pick(5) gives 0 to 4, and
    // a test for 0 holds one time in five. The count must be at least 1.
    int Pick(size_t count) { return std::uniform_int_distribution<int>(0, static_cast<int>(count) - 1)(random); }
    float Uniform(float from, float to) { return std::uniform_real_distribution<float>(from, to)(random); }

    Vec2 RandomPoint() {
        const Resolution size = game.host.display.resolution;
        // A braced list is evaluated from left to right, so x is drawn before y whatever the
        // compiler, and a seed keeps its meaning.
        return {Uniform(0, static_cast<float>(size.width)), Uniform(0, static_cast<float>(size.height))};
    }

    void Wait(float seconds) {
        // Turns seconds into whole frames; a wait of kStep is one frame. It ends early once the
        // game is quitting, so that no more frames are run.
        for (int frames = RoundToInt(seconds / Session::kStep); frames > 0 && !Application::IsQuitting(); --frames)
            game.Step();
    }

    /// Mostly a tap; now and then a long hold.
    void Hold(const std::function<void(bool down)>& set) {
        set(true);
        // One hold in five lasts 0.3 to 3 seconds, the others a single frame.
        Wait(Pick(5) == 0 ? Uniform(0.3f, 3) : Session::kStep);
        set(false);
    }

    void Click(const Vec2& point, const std::string& path) {
        Say("click {} at {:.0f} {:.0f}", path.empty() ? "nothing in particular" : path, point.x, point.y);
        if (Platform::haveTouch()) {
            return Hold(
                [point](bool down) { InputQueue::Finger(0, down ? eTouchPhase::began : eTouchPhase::ended, point); });
        }
        InputQueue::MouseMove(point);
        Hold([](bool down) { InputQueue::MouseButton(eMouseButton::left, down); });
    }

    void Pad() {
        // The first call always attaches a pad; later, one call in twelve unplugs it, and the next
        // call attaches one again.
        if (!padAttached || Pick(12) == 0) {
            padAttached = !padAttached;
            Say("pad {}", padAttached ? "attach" : "detach");
            if (!padAttached) return InputQueue::DetachPad(kPad);
            const auto family = static_cast<ePadFamily>(Pick(TableOf<ePadFamily>().All().size()));
            return InputQueue::AttachPad({.id = kPad, .name = "Monkey pad", .family = family, .motors = 2});
        }
        if (Pick(3) == 0) {
            const auto axis = static_cast<ePadAxis>(Pick(ToInt(ePadAxis::num)));
            // One time in three the axis goes back to exactly 0, so that sticks also come to rest.
            const float value = Pick(3) == 0 ? 0 : Uniform(-1, 1);
            Say("pad axis {} {:.2f}", NameOf(axis), value);
            return InputQueue::PadAxis(kPad, axis, value);
        }
        const auto button = static_cast<ePadButton>(Pick(ToInt(ePadButton::num)));
        Say("pad {}", NameOf(button));
        Hold([button](bool down) { InputQueue::PadButton(kPad, button, down); });
    }

    Session& game;
    std::mt19937 random;
    // It waits through the player's private Wait.
    friend bool TryWaysOut(Player& player, const std::string& screen);
    bool padAttached = false;
    std::string stepName;
    std::map<std::string, int> pressed;
};

/// A screen that shows nothing to click may still be left by a key or a button; each is tried in turn.
bool TryWaysOut(Player& player, const std::string& screen) {
    // Either another screen or something to click on this one counts as a way out.
    const auto changed = [&] { return ScreenNow() != screen || !Controls().empty(); };
    const std::array<std::pair<std::string_view, std::function<void(bool)>>, 5> ways{{
        {"key Escape", [](bool down) { InputQueue::Key(eKey::Escape, down); }},
        {"key Return", [](bool down) { InputQueue::Key(eKey::Return, down); }},
        {"pad start", [](bool down) { InputQueue::PadButton(kPad, ePadButton::start, down); }},
        {"pad east", [](bool down) { InputQueue::PadButton(kPad, ePadButton::east, down); }},
        {"pad south", [](bool down) { InputQueue::PadButton(kPad, ePadButton::south, down); }},
    }};
    for (const auto& [name, press] : ways) {
        // Noted before the press, so that a crash it causes shows which way was being tried.
        diary.Note(fmt::format("{:9.1f} s  {}: trying {}", Time::UnscaledNow(), Scene::Name(), name));
        press(true);
        player.Wait(Session::kStep);
        press(false);
        player.Wait(1);
        // Stops at the first that works, so the remaining keys and buttons are not pressed on the
        // new screen.
        if (changed()) return true;
    }
    return false;
}

}  // namespace

void Monkey(Session& game, float seconds, int round) {
    // Seed 7 in round 101 gives 7101. Rounds below 1000 keep the seeds of different --seed values
    // apart.
    const int seed = game.options.seed * 1000 + round;
    diary.Begin(fmt::format("monkey: seed {} (--seed {}, round {}); its last steps:", seed, game.options.seed, round));
    ReportCrashes();
    // Made before the player and the first step, so frames are watched until this function is
    // left.
    const Watchdog watchdog(game);
    Player player(game, seed);

    std::map<std::string, float> timeIn;
    std::string screen = ScreenNow(), scene = Scene::Name();
    // Unscaled time goes on while the game is paused, so a pause cannot stretch the round.
    const float start = Time::UnscaledNow();
    float sameSince = start, stepStart = start;
    while (Time::UnscaledNow() - start < seconds && !Application::IsQuitting()) {
        try {
            player.Act();
        } catch (const StepFailed&) {
            PrintDiary();  // of an error in the log
            throw;
        }
        // Charged to the scene in which the step began; `scene` is brought up to date only
        // afterwards.
        timeIn[scene] += Time::UnscaledNow() - stepStart;
        stepStart = Time::UnscaledNow();
        scene = Scene::Name();

        // In flight there may be nothing to click and no text that changes for a long time, which
        // is no sign of being stuck.
        const bool flying = Scene::Is("mission") && Time::Scale() > 0;
        if (std::string now = ScreenNow(); now != screen || flying || !Controls().empty()) {
            screen = std::move(now);
            sameSince = Time::UnscaledNow();
        } else if (Time::UnscaledNow() - sameSince > kStuckSeconds && !TryWaysOut(player, screen)) {
            PrintDiary();
            throw StepFailed(
                fmt::format("monkey: nothing to click, and no key or button leaves this screen: {}", screen));
        } else if (Time::UnscaledNow() - sameSince > kStuckSeconds) {
            // Reached when TryWaysOut has just succeeded; the screen gets another 30 seconds
            // before it is tried again.
            sameSince = Time::UnscaledNow();
        }
    }

    const float played = Time::UnscaledNow() - start;
    // Asked for 600 seconds and ended by a quit after 250, this leaves 350 for the parent, which
    // reads and removes the file and plays them in a new process.
    if (Application::IsQuitting()) std::ofstream(Application::DataFolder() / kMonkeyLeftFile) << seconds - played;
    std::string scenes;
    for (const auto& [name, time] : timeIn) scenes += fmt::format(" {} {:.0f} s", name, time);
    fmt::print("monkey: seed {} played {:.0f} s{}, pressing {} controls:{}\n", seed, played,
               Application::IsQuitting() ? " until the game quit" : "", player.ControlsPressed(), scenes);
}

}  // namespace dovrask
