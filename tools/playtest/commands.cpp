#include "playtest/commands.h"

#include <fstream>
#include <map>

#include "engine/core/strings.h"
#include "engine/platform/application.h"
#include "engine/platform/http.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scene.h"
#include "engine/text/text_mesh.h"
#include "foundation/platform/deployment.h"
#include "foundation/platform/local_server.h"
#include "playtest/career.h"
#include "shop/standin/stand_in_ads.h"

namespace dovrask {
namespace {

const Command* Choose(const std::vector<Command>& commands, Words& words) {
    const auto found =
        std::ranges::find_if(commands, [&](const Command& command) { return words.Accept(command.phrase); });
    return found == commands.end() ? nullptr : &*found;
}

std::string TextOf(std::string_view path) {
    const Object* label = Scene::Find(path);
    const TextMesh* text = label ? label->Get<TextMesh>() : nullptr;
    if (!text || text->text.empty()) throw StepFailed(fmt::format("no text is shown at {}", path));
    return text->text;
}

void Store(Session&, Words& words) {
    const std::string key = words.Text();
    if (words.NextIsQuoted()) return Preferences::SetString(key, words.Text());
    if (words.Accept("text of")) return Preferences::SetString(key, TextOf(words.Text()));
    const std::string number = words.Text();
    if (const auto whole = ParseInt(number)) return Preferences::SetInt(key, *whole);
    Preferences::SetFloat(key, Words(number).Number());
}

void WriteFile(Session&, Words& words) {
    const std::string name = words.Text();
    std::ofstream(Application::DataFolder() / name) << words.Text();
}

void Serve(Session&, Words& words) {
    static std::map<std::string, std::string> files;
    const std::string ending = words.Text();
    files[ending] = words.Text();
    Deployment::Settings().contentHost = "content.test";
    Http::AnswerWith([](const HttpRequest& request) -> HttpReply {
        const std::string_view address = Split(request.url, '?').front();
        for (const auto& [name, body] : files) {
            if (address.ends_with(name)) return {.status = 200, .body = body};
        }
        return {.status = 404};
    });
}

/// The game's own server, for as long as this process runs: `server`, on a folder of the data folder as the game
/// has it, `server at FOLDER` on one that the games of several data folders share, `slow 20` for one whose every
/// reply waits so many seconds, and `fail` for one that answers every request with a failure. `server untrusted`
/// starts it while the game trusts another server's certificate. `server stop` ends it while the game goes on asking
/// at its address; once the game runs, a server started again takes that address, with whatever it was told.
void StartServer(Session& game, Words& words) {
    static std::unique_ptr<LocalServer> server;
    static std::filesystem::path folder;
    static std::string address;
    if (words.Accept("stop")) {
        if (!server) throw StepFailed("no server runs");
        return server.reset();
    }
    const bool again = game.HasStarted();
    if (again && address.empty()) throw StepFailed("the server starts before the game");
    if (!again)
        folder = words.Accept("at") ? Application::DataFolder() / words.Text() : Application::DataFolder() / "server";
    const std::filesystem::path program = Application::ProgramFolder() / "dovrask-server";
    // Another server's certificate, made by a first start on a folder of its own, is the one the game trusts then.
    std::filesystem::path trusted;
    if (!again && words.Accept("untrusted")) {
        if (!LocalServer::Start(program, Application::DataFolder() / "impostor", {"--no-seed"}))
            throw StepFailed("the other server did not start");
        trusted = Deployment::Settings().trustedCertificate;
    }
    std::vector<std::string> arguments;
    if (words.Accept("slow"))
        arguments = {"--slow", fmt::format("{}", words.Number())};
    else if (words.Accept("fail"))
        arguments = {"--fail"};
    if (again) {
        server.reset();
        arguments.insert(arguments.end(), {"--listen", address.substr(address.find("://") + 3)});
    }
    server = LocalServer::Start(program, folder, arguments);
    if (!server) throw StepFailed("the server did not start");
    address = server->Address();
    if (!trusted.empty()) Deployment::Settings().trustedCertificate = trusted;
    Http::Trust(Deployment::Settings().trustedCertificate);
}

void StartIn(Session& game, Words& words) {
    if (game.HasStarted()) throw StepFailed("the game has started already");
    game.Start(words.Text());
}

}  // namespace

Resolution ParseSize(std::string_view text) {
    const auto sides = Split(text, 'x');
    const Resolution size{ParseInt(sides.front()).value_or(0), ParseInt(sides.back()).value_or(0)};
    if (sides.size() != 2 || size.width < 1 || size.height < 1) throw StepFailed("a size is written like 1280x720");
    return size;
}

DateTime ParseDate(std::string_view text) {
    const auto date = DateTime::Parse(text);
    if (!date) throw StepFailed("a date is written like 1944-06-06T06:30:00");
    return *date;
}

void SelectEdition(Session&, Words& words) {
    const std::string edition{words.Text()};
    if (edition != "paid" && edition != "free") throw StepFailed("the edition is paid or free");
    BuildFlags flags = Platform::Flags();
    flags.paidGame = edition == "paid";
    Platform::Select(flags);
}

/// `ads on` and `ads off` answer the consent form as a player did earlier; `ads ask` leaves it to be asked, as on a
/// first start. Without any of them the game has been told to show no ads, which keeps the scripts free of them.
void AnswerAdConsent(Session& game, Words& words) {
    const std::string answer{words.Text()};
    if (answer != "on" && answer != "off" && answer != "ask") throw StepFailed("ads are on, off or ask");
    game.askAboutAds = answer == "ask";
    if (game.askAboutAds) {
        Preferences::DeleteKey(AdConsentWindow::kAnswerKey);
    } else {
        Preferences::SetInt(AdConsentWindow::kAnswerKey, answer == "on" ? 1 : 0);
    }
}

std::vector<Command> PreparingCommands() {
    return {
        {"store", Store},
        {"saved career", SaveCareer},
        {"file", WriteFile},
        {"server", StartServer},
        {"serve", Serve},
        {"start", StartIn},
        {"locale", [](Session& game, Words& words) { game.host.locale = words.Text(); }},
        {"size", [](Session& game, Words& words) { game.host.display.resolution = ParseSize(words.Text()); }},
        {"date", [](Session&, Words& words) { Clock::Set(ParseDate(words.Text())); }},
        {"profile", [](Session&, Words& words) { Platform::Select(words.Named<eProfile>()); }},
        {"edition", SelectEdition},
        {"ads", AnswerAdConsent},
        {"allow error", [](Session& game, Words& words) { game.AllowError(words.Text()); }},
        {"print digest", [](Session&, Words&) { fmt::print("{}\n", StoreDigest()); }},
    };
}

void RunCommand(Session& game, Words& words) {
    static const std::vector<Command> preparing = PreparingCommands(), input = InputCommands(),
                                      observing = ObservingCommands(), career = CareerCommands();

    if (const Command* preparation = Choose(preparing, words)) {
        preparation->run(game, words);
    } else if (const Command* action = Choose(input, words)) {
        game.Start();
        action->run(game, words);
        game.Step();
    } else if (const Command* observation = Choose(observing, words)) {
        game.Start();
        observation->run(game, words);
    } else if (const Command* run = Choose(career, words)) {
        game.Start();
        run->run(game, words);
    } else {
        throw StepFailed("unknown command");
    }
    if (!words.IsEmpty()) throw StepFailed(fmt::format("'{}' is one word too many", words.Text()));
}

}  // namespace dovrask
