// Plays the game from a script. This process only reads the script; the game runs in a child, so that `restart` is a
// real restart and a crash is reported with the line that led to it.

#include <csignal>
#include <cstring>
#include <fstream>

#include <sys/wait.h>
#include <unistd.h>

#include "playtest/commands.h"
#include "playtest/monkey.h"

namespace dovrask {
namespace {

constexpr std::string_view kUsage =
    "usage: playtest [--data DIR] [--profile desktop|phone|paid|goldPrices|manualRestore] [--size WxH] [--seed N] "
    "[--date YYYY-MM-DDThh:mm:ss] "
    "[--journal FILE] [--log] SCRIPT";

int PlayCommands(const Options& options, FILE* commands, int replies) {
    try {
        Session game(options);
        for (std::string line; !std::feof(commands); line.clear()) {
            for (int c; (c = std::fgetc(commands)) != EOF && c != '\n';) line += static_cast<char>(c);
            if (line.empty()) continue;
            Words words(line);
            RunCommand(game, words);
            std::fflush(stdout);
            if (write(replies, "+", 1) != 1) break;
        }
        game.Quit();
        return EXIT_SUCCESS;
    } catch (const StepFailed& failure) {
        fmt::print(stderr, "{}\n", failure.what());
        return EXIT_FAILURE;
    }
}

/// The game's process, which is sent one command at a time and answers each that it has carried out.
class GameProcess {
public:
    explicit GameProcess(const Options& options) {
        int down[2], up[2];
        if (pipe(down) != 0 || pipe(up) != 0) throw StepFailed("the game cannot be started");
        id = fork();
        if (id < 0) throw StepFailed("the game cannot be started");
        close(id == 0 ? down[1] : down[0]);
        close(id == 0 ? up[0] : up[1]);
        if (id == 0) {
            // Leaving must not move the parent's place in a script that comes from standard input.
            close(STDIN_FILENO);
            std::exit(PlayCommands(options, fdopen(down[0], "r"), up[1]));
        }
        commands = down[1];
        replies = up[0];
    }

    bool Run(const std::string& line) const {
        char reply = 0;
        return dprintf(commands, "%s\n", line.c_str()) > 0 && read(replies, &reply, 1) == 1;
    }

    /// Lets it quit. True if it ended well.
    bool Finish() const {
        close(commands);
        int status = 0;
        waitpid(id, &status, 0);
        close(replies);
        if (WIFSIGNALED(status)) fmt::print(stderr, "the game crashed: {}\n", strsignal(WTERMSIG(status)));
        return status == 0;
    }

private:
    pid_t id = 0;
    int commands = -1;
    int replies = -1;
};

/// A monkey that has made the game quit leaves what it had still to play, and goes on in a new process.
std::optional<float> MonkeyLeft(const Options& options) {
    const std::filesystem::path file = options.dataFolder / kMonkeyLeftFile;
    float left = 0;
    if (!(std::ifstream(file) >> left)) return std::nullopt;
    std::filesystem::remove(file);
    return left;
}

bool Play(const Options& firstMachine, const std::filesystem::path& script) {
    Options options = firstMachine;
    std::optional<GameProcess> game(options);
    const auto finish = [&] { return !game || std::exchange(game, std::nullopt)->Finish(); };
    const auto restart = [&] { return finish() && (game.emplace(options), true); };
    // `restart on NAME` goes on with another machine, whose data folder is NAME in the first one's.
    const auto restartOn = [&](Words words) {
        if (words.Accept("on")) options.dataFolder = firstMachine.dataFolder / words.Text();
        if (!words.IsEmpty()) return false;
        std::filesystem::create_directories(options.dataFolder);
        return restart();
    };
    // The monkey's new process is on the same machine as the old one.
    std::vector<std::string> machine;
    const auto continueOnSameMachine = [&] {
        return restart() && std::ranges::all_of(machine, [&](const std::string& line) { return game->Run(line); });
    };
    int monkeys = 0;
    const auto run = [&](const std::string& line) {
        Words words(line);
        if (words.Accept("profile") || words.Accept("size") || words.Accept("locale") || words.Accept("date")) {
            machine.push_back(line);
        } else if (words.Accept("server")) {
            // The server ends with the process that started it: the new one starts its own as the last was told,
            // and stops it again if it had been stopped.
            if (!words.Accept("stop"))
                std::erase_if(machine, [](const std::string& kept) { return Words(kept).Accept("server"); });
            machine.push_back(line);
        }
        // Each monkey of a script plays with seeds of its own, which a new process after a quit goes on from.
        if (!Words(line).Accept("monkey")) return game->Run(line);
        const int first = 100 * monkeys++;
        if (!game->Run(fmt::format("{} {}", line, first))) return false;
        for (int round = first + 1; const auto left = MonkeyLeft(options); ++round) {
            if (!continueOnSameMachine() || !game->Run(fmt::format("monkey {} {}", *left, round))) return false;
        }
        return true;
    };

    const bool reachedEnd = ReadScript(script, [&](const std::string& place, const std::string& line) {
        Words words(line);
        if (words.Accept("restart") ? restartOn(words) : run(line)) return true;
        finish();
        fmt::print(stderr, "{}: failed: {}\n", place, line);
        return false;
    });
    return finish() && reachedEnd;
}

std::filesystem::path ReadArguments(std::span<char*> arguments, Options& options) {
    while (arguments.size() > 1) {
        const std::string_view flag = arguments[0], value = arguments[1];
        if (flag == "--log") {
            options.printLog = true;
        } else if (flag == "--journal") {
            options.journal = value;
        } else if (flag == "--data") {
            options.dataFolder = value;
        } else if (flag == "--profile") {
            options.profile = Words(value).Named<eProfile>();
        } else if (flag == "--size") {
            options.size = ParseSize(value);
        } else if (flag == "--seed") {
            options.seed = static_cast<int>(Words(value).Number());
        } else if (flag == "--date") {
            options.date = ParseDate(value);
        } else {
            break;
        }
        arguments = arguments.subspan(flag == "--log" ? 1 : 2);
    }
    if (arguments.size() != 1 || std::string_view(arguments[0]).starts_with("--"))
        throw StepFailed(std::string(kUsage));
    return arguments[0];
}

int Main(std::span<char*> arguments) {
    Options options;
    const std::filesystem::path script = ReadArguments(arguments, options);
    if (!options.dataFolder.empty()) return Play(options, script) ? EXIT_SUCCESS : EXIT_FAILURE;

    std::string temporary = std::filesystem::temp_directory_path() / "dovrask-playtest-XXXXXX";
    if (!mkdtemp(temporary.data())) throw StepFailed("no temporary data folder can be made");
    options.dataFolder = temporary;
    const bool passed = Play(options, script);
    std::filesystem::remove_all(temporary);
    return passed ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace
}  // namespace dovrask

int main(int count, char** arguments) {
    std::signal(SIGPIPE, SIG_IGN);
    try {
        return dovrask::Main({arguments + 1, arguments + count});
    } catch (const dovrask::StepFailed& failure) {
        fmt::print(stderr, "{}\n", failure.what());
        return EXIT_FAILURE;
    }
}
