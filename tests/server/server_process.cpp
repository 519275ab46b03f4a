#include "server_process.h"

#include <csignal>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/encoding.h"
#include "engine/core/strings.h"
#include "engine/platform/application.h"
#include "foundation/platform/www_wrapper.h"
#include "support/game_test.h"

namespace dovrask {
namespace {

using namespace std::chrono_literals;

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int Spawn(const std::vector<std::string>& arguments, const std::filesystem::path& output) {
    std::vector<char*> argv;
    std::string program = DOVRASK_SERVER_PROGRAM;
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const int pid = fork();
    if (pid == 0) {
        const int file = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(file, STDOUT_FILENO);
        dup2(file, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

}  // namespace

ServerProcess::ServerProcess(std::vector<std::string> arguments, std::filesystem::path folder)
    : data(folder.empty() ? Application::DataFolder() / "server" : std::move(folder)) {
    std::vector<std::string> all = {"--data",       data.string(),           "--listen", "127.0.0.1:0",
                                    "--access-key", std::string(kAccessKey), "--salt",   std::string(kSalt)};
    // A server of a store that this machine lacks does not start, and its test is skipped.
    if (!StoreAvailable()) return;
    std::filesystem::create_directories(data);
    if (store == TestStore::postgresql) all.insert(all.end(), {"--database", Database()});
    all.insert(all.end(), arguments.begin(), arguments.end());
    const std::filesystem::path log = data.parent_path() / (data.filename().string() + ".log");
    std::filesystem::remove(log);
    pid = Spawn(all, log);

    constexpr std::string_view kListening = "listening on ";
    for (auto until = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < until;) {
        const std::string log = Log();
        if (const size_t at = log.find(kListening); at != log.npos && log.find('\n', at) != log.npos) {
            address = log.substr(at + kListening.size(), log.find('\n', at) - at - kListening.size());
            break;
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = 0;
            break;
        }
        std::this_thread::sleep_for(5ms);
    }
    if (address.empty()) throw std::runtime_error("the server did not start: " + Log());
    Http::Trust(data / "certificate.pem");
    setenv("no_proxy", "*", 1);
}

bool ServerProcess::StoreAvailable() {
    const char* cluster = std::getenv("DOVRASK_TEST_POSTGRESQL");
    return store == TestStore::sqlite || (cluster && *cluster);
}

std::string ServerProcess::Database() const {
    const std::filesystem::path kept = data / "test-database";
    if (std::filesystem::exists(kept)) return ReadFile(kept);
    // A schema of its own in the cluster's database, which the server finds first on its search path.
    const char* named = std::getenv("DOVRASK_TEST_POSTGRESQL");
    const std::string cluster = named ? named : "";
    const std::unique_ptr<PGconn, void (*)(PGconn*)> db(PQconnectdb(cluster.c_str()), PQfinish);
    const std::string schema = "test_" + std::to_string(getpid()) + "_" + std::to_string(std::random_device()());
    const std::unique_ptr<PGresult, void (*)(PGresult*)> made(PQexec(db.get(), ("CREATE SCHEMA " + schema).c_str()),
                                                              PQclear);
    if (PQresultStatus(made.get()) != PGRES_COMMAND_OK)
        throw std::runtime_error("cannot make a schema for the test: " + std::string(PQerrorMessage(db.get())));
    std::string database =
        cluster + (cluster.find('?') == cluster.npos ? "?" : "&") + "options=-csearch_path%3D" + schema;
    std::ofstream(kept) << database;
    return database;
}

ServerProcess::~ServerProcess() {
    if (pid == 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

void ServerProcess::Kill() {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = 0;
}

int ServerProcess::RunToEnd(const std::vector<std::string>& arguments, std::string* output) {
    const std::filesystem::path file = Application::DataFolder() / "run.log";
    int status = 0;
    waitpid(Spawn(arguments, file), &status, 0);
    *output = ReadFile(file);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ServerProcess::Log() const {
    return ReadFile(data.parent_path() / (data.filename().string() + ".log"));
}

HttpReply ServerProcess::Fetch(const HttpRequest& request) {
    const auto reply = Http::Send(request);
    for (auto until = std::chrono::steady_clock::now() + 90s; !reply->done && std::chrono::steady_clock::now() < until;)
        Http::Poll(), std::this_thread::sleep_for(1ms);
    return *reply;
}

std::string ServerProcess::Post(std::string_view action, const HttpFields& fields, std::string_view hash) const {
    return Send(action, {fields}, hash).front();
}

std::vector<std::string> ServerProcess::PostAtOnce(std::string_view action,
                                                   const std::vector<HttpFields>& forms) const {
    return Send(action, forms, kAccessKey);
}

std::vector<std::string> ServerProcess::Send(std::string_view action, const std::vector<HttpFields>& forms,
                                             std::string_view hash) const {
    std::vector<std::unique_ptr<WWWwrapper>> requests;
    for (const HttpFields& fields : forms) {
        HttpFields form = {{"Action", std::string(action)},
                           {"Hash", std::string(hash)},
                           {"GameName", "Dovrask"},
                           {"GameVersion", "1.0.0.0"},
                           {"SID", ""}};
        form.insert(form.end(), fields.begin(), fields.end());
        requests.push_back(std::make_unique<WWWwrapper>(Url("/Game/Server.php"), std::move(form), HttpFields{}));
    }
    const auto waiting = [&] {
        return std::ranges::any_of(requests, &WWWwrapper::keepWaiting, [](auto& r) { return r.get(); });
    };
    for (auto until = std::chrono::steady_clock::now() + 90s; waiting() && std::chrono::steady_clock::now() < until;)
        Http::Poll(), std::this_thread::sleep_for(1ms);
    std::vector<std::string> replies;
    replies.reserve(requests.size());
    for (const auto& request : requests)
        replies.push_back(request->error().empty() ? request->text() : "HTTP error: " + request->error());
    return replies;
}

std::string ServerProcess::PostAs(std::string_view action, std::string_view mail, std::string_view password,
                                  const HttpFields& fields) const {
    HttpFields all = {{"Mail", std::string(mail)}, {"Password", Credential(password)}};
    all.insert(all.end(), fields.begin(), fields.end());
    return Post(action, all);
}

std::string ServerProcess::Checksum(std::string_view text) const {
    return Credential(std::string(text) + std::string(kSalt));
}

std::string Credential(std::string_view password) {
    return Md5Hex(password);
}

std::string EnvelopeSave::Property(std::string_view key) const {
    for (const auto& [k, v] : properties) {
        if (k == key) return v;
    }
    return "";
}

std::vector<EnvelopeSave> ReadEnvelope(std::string_view reply) {
    std::vector<EnvelopeSave> saves;
    for (size_t at = 0; (at = reply.find("<##SAVE_", at)) != reply.npos;) {
        const size_t equals = reply.find('=', at), header = reply.find('>', equals),
                     end = reply.find("</##SAVE>", header);
        if (end == reply.npos) break;
        EnvelopeSave& save = saves.emplace_back();
        save.name = reply.substr(at + 8, equals - at - 8);
        const std::vector<std::string_view> pieces = Split(reply.substr(equals + 1, header - equals - 1), ' ');
        save.checksum = std::string(pieces.front());
        for (size_t i = 1; i < pieces.size(); ++i) {
            const size_t cut = pieces[i].find('=');
            save.properties.emplace_back(pieces[i].substr(0, cut), pieces[i].substr(cut + 1));
        }
        save.text = reply.substr(header + 1, end - header - 1);
        at = end;
    }
    return saves;
}

}  // namespace dovrask
