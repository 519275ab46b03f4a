#include <array>
#include <csignal>
#include <fstream>
#include <future>

#include <arpa/inet.h>
#include <httplib.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/application.h"
#include "server/server_process.h"
#include "support/game_test.h"
#include "throttle.h"

namespace dovrask {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

TEST(ServerFrame, TheCommandLineIsCheckedWholeAndExplained) {
    std::string output;
    EXPECT_EQ(ServerProcess::RunToEnd({"--help"}, &output), 0);
    for (const char* option : {"--data", "--listen", "--access-key", "--salt", "--database", "--seed", "--no-seed",
                               "--slow", "--fail", "--refusals", "--connections", "--help"}) {
        EXPECT_THAT(output, HasSubstr(option));
    }
    const std::string data = (Application::DataFolder() / "refused").string();
    const std::vector<std::string> base = {"--data",       data, "--listen", "127.0.0.1:0",
                                           "--access-key", "k",  "--salt",   "s"};
    struct Case {
        std::vector<std::string> changes;
        const char* message;
    };
    for (const Case& c : std::vector<Case>{{{"--wings"}, "unknown option '--wings'"},
                                           {{"--slow", "soon"}, "--slow wants a number of seconds"},
                                           {{"--refusals", "-1"}, "--refusals wants a number from 0"},
                                           {{"--connections", "many"}, "--connections wants a number from 0"},
                                           {{"--seed", "a", "--no-seed"}, "exclude each other"},
                                           {{"--database", "mysql://x"}, "--database knows sqlite:FILE"},
                                           {{"--listen", "127.0.0.1"}, "--listen wants HOST:PORT"},
                                           {{"--listen", "127.0.0.1:70000"}, "--listen wants HOST:PORT"},
                                           {{"--salt"}, "--salt wants a value"}}) {
        std::vector<std::string> arguments = base;
        arguments.insert(arguments.end(), c.changes.begin(), c.changes.end());
        EXPECT_EQ(ServerProcess::RunToEnd(arguments, &output), 2);
        EXPECT_THAT(output, HasSubstr(c.message));
    }
    EXPECT_EQ(ServerProcess::RunToEnd({"--listen", "127.0.0.1:0"}, &output), 2);
    EXPECT_THAT(output, HasSubstr("--data is missing"));
}

TEST(ServerFrame, TheCertificateIsMadeOnceWithAKeyForUsAlone) {
    std::string first;
    {
        const ServerProcess server({"--no-seed"});
        struct stat key {};
        ASSERT_EQ(stat((server.Data() / "key.pem").c_str(), &key), 0);
        EXPECT_EQ(key.st_mode & 077, 0u);
        first = ServerProcess::Fetch({.url = server.Url("/Dovrask/Android/GameConfig.txt")}).body;
        EXPECT_THAT(first, HasSubstr("GameID=Dovrask"));
    }
    const ServerProcess again({"--no-seed"});
    // Trusting the first certificate still reaches it.
    EXPECT_EQ(ServerProcess::Fetch({.url = again.Url("/Dovrask/Android/GameConfig.txt")}).error, "");
}

TEST(ServerFrame, ASeedFileAddsToWhatIsThereAndAFaultyOneIsNamedWithItsLine) {
    const std::filesystem::path seed = Application::DataFolder() / "seed.txt";
    std::ofstream(seed) << "# one more pilot\n[account]\nid = 77\nmail = new@dovrask.test\npassword = new\n";
    {
        const ServerProcess server({"--no-seed"});
        EXPECT_EQ(server.PostAs("LoginV2", "tester@dovrask.test", "tester"), "<ERROR=tCloudErrorLogin>");
    }
    const ServerProcess server({"--seed", seed.string()});
    EXPECT_THAT(server.PostAs("LoginV2", "new@dovrask.test", "new"), HasSubstr("<ACCOUNT_ID=77>"));
    EXPECT_EQ(server.PostAs("LoginV2", "tester@dovrask.test", "tester"), "<ERROR=tCloudErrorLogin>");

    std::ofstream(seed) << "[account]\nid = 78\nmail = b@dovrask.test\npassword = b\nwings = 2\n";
    std::string output;
    EXPECT_EQ(ServerProcess::RunToEnd({"--data", server.Data().string(), "--listen", "127.0.0.1:0", "--access-key", "k",
                                       "--salt", "s", "--seed", seed.string()},
                                      &output),
              2);
    EXPECT_THAT(output, HasSubstr("seed.txt:1: [account] has no wings"));
}

TEST(ServerFrame, ASlowOrFailingServerLooksUnreachableToTheGame) {
    const ServerProcess failing({"--no-seed", "--fail"}, Application::DataFolder() / "failing");
    EXPECT_EQ(failing.Post("LoginV2", {}), "HTTP error: HTTP status 503");

    const ServerProcess slow({"--no-seed", "--slow", "2"}, Application::DataFolder() / "slow");
    const HttpReply reply =
        ServerProcess::Fetch({.url = slow.Url("/Dovrask/Android/GameConfig.txt"), .timeout = 300ms});
    EXPECT_EQ(reply.error, "Timeout was reached");
}

TEST(ServerFrame, AMalformedRequestIsRefusedAsSuch) {
    const ServerProcess server({"--no-seed"});
    EXPECT_EQ(ServerProcess::Fetch(
                  {.url = server.Url("/Game/Server.php"), .form = {{"Action", "LoginV2"}, {"Action", "RegisterV2"}}})
                  .body,
              "<ERROR=tCloudErrorBadRequest>");
    EXPECT_EQ(server.Post("LoginV2", {}, ""), "<ERROR=tCloudErrorAccessKey>");
    EXPECT_EQ(ServerProcess::Fetch({.url = server.Url("/Game/Other.php")}).status, 404);
}

int Port(const ServerProcess& server) {
    return std::stoi(server.Url("").substr(server.Url("").rfind(':') + 1));
}

/// A client at another address than the game's: loopback has them all.
struct Neighbour {
    Neighbour(const ServerProcess& server, const char* from) : client("127.0.0.1", Port(server)) {
        client.set_interface(from);
        client.set_ca_cert_path((server.Data() / "certificate.pem").c_str());
        client.enable_server_certificate_verification(true);
    }
    /// The reply's body, or "HTTP error".
    std::string Post(const std::string& body) {
        const httplib::Result reply = client.Post("/Game/Server.php", body, "application/x-www-form-urlencoded");
        return reply ? reply->body : "HTTP error";
    }
    httplib::SSLClient client;
};

TEST(ServerFrame, AnAddressThatKeepsBeingRefusedIsTurnedAwayAloneAndLoggedOnce) {
    // A budget of three refusals, refilled at one each 20 seconds.
    const ServerProcess server({"--refusals", "3"});
    Neighbour flooder(server, "127.0.0.2");
    const std::string wrongKey = "Action=LoginV2&Hash=WrongKey&GameName=Dovrask&GameVersion=1.0.0.0&SID=";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(flooder.Post(wrongKey), "<ERROR=tCloudErrorAccessKey>") << i;

    // The game at its own address is refused for its own reasons, and served, throughout.
    EXPECT_EQ(server.PostAs("LoginV2", "tester@dovrask.test", "wrong"), "<ERROR=tCloudErrorLogin>");
    EXPECT_THAT(server.Post("LoginV2", {}, "OutdatedKey"), "<ERROR=tCloudErrorAccessKey>");

    const std::string turnedAway = flooder.Post(wrongKey);
    EXPECT_THAT(turnedAway, testing::MatchesRegex("<ERROR=tCloudErrorAddressWait#(1?[0-9]|20)>"));
    // A body too large to read cheaply is not read: the connection ends without a reply, as the client writes.
    const auto signal = std::signal(SIGPIPE, SIG_IGN);
    EXPECT_EQ(flooder.Post(wrongKey + "&Padding=" + std::string(1 << 20, 'x')), "HTTP error");
    std::signal(SIGPIPE, signal);
    const httplib::Result file = flooder.client.Get("/Dovrask/Android/GameConfig.txt");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->status, 429);
    EXPECT_NE(file->get_header_value("Retry-After"), "");

    EXPECT_THAT(server.PostAs("LoginV2", "tester@dovrask.test", "tester"), HasSubstr("<LOGIN_OK>"));
    EXPECT_EQ(ServerProcess::Fetch({.url = server.Url("/Dovrask/Android/GameConfig.txt")}).status, 200);

    // One line when the address is turned away, none for what it sends then, and no key.
    const std::string log = server.Log();
    const auto count = [&](std::string_view part) {
        int found = 0;
        for (size_t at = 0; (at = log.find(part, at)) != log.npos; ++at) ++found;
        return found;
    };
    EXPECT_EQ(count("throttled client="), 1);
    EXPECT_EQ(count("throttled client=127.0.0.2 "), 1);
    EXPECT_EQ(count("refused=tCloudErrorAccessKey"), 4);
    EXPECT_EQ(count("WrongKey"), 0);
}

/// A connection from another address that sends nothing, as one meant to hold a thread does.
struct Silent {
    Silent(const ServerProcess& server, const char* from) {
        sockaddr_in local{.sin_family = AF_INET}, remote{.sin_family = AF_INET};
        inet_pton(AF_INET, from, &local.sin_addr);
        inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
        remote.sin_port = htons(static_cast<std::uint16_t>(Port(server)));
        EXPECT_EQ(bind(connection, reinterpret_cast<sockaddr*>(&local), sizeof local), 0);
        EXPECT_EQ(connect(connection, reinterpret_cast<sockaddr*>(&remote), sizeof remote), 0);
    }
    ~Silent() { close(connection); }
    Silent(const Silent&) = delete;
    Silent& operator=(const Silent&) = delete;

    /// Whether the server ends it within that time.
    bool EndedWithin(std::chrono::milliseconds time) const {
        pollfd ready{.fd = connection, .events = POLLIN};
        char byte = 0;
        return poll(&ready, 1, static_cast<int>(time.count())) == 1 && recv(connection, &byte, 1, 0) <= 0;
    }

    int connection = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
};

TEST(ServerFrame, AnAddressHoldsSoManyConnectionsAtOnceWhileTheGameIsServed) {
    const ServerProcess server({"--connections", "3"});
    std::vector<std::unique_ptr<Silent>> held(3);
    for (auto& connection : held) connection = std::make_unique<Silent>(server, "127.0.0.2");
    // Each is counted once a thread takes it up, which is at once while threads are free.
    std::this_thread::sleep_for(300ms);
    const Silent over(server, "127.0.0.2"), again(server, "127.0.0.2");
    EXPECT_TRUE(over.EndedWithin(2s));
    EXPECT_TRUE(again.EndedWithin(2s));
    for (const auto& connection : held) EXPECT_FALSE(connection->EndedWithin(0ms));

    EXPECT_THAT(server.PostAs("LoginV2", "tester@dovrask.test", "tester"), HasSubstr("<LOGIN_OK>"));
    EXPECT_EQ(ServerProcess::Fetch({.url = server.Url("/Dovrask/Android/GameConfig.txt")}).status, 200);

    // A place given up is the address's again.
    held.pop_back();
    std::this_thread::sleep_for(300ms);
    Neighbour neighbour(server, "127.0.0.2");
    EXPECT_EQ(neighbour.Post("Action=LoginV2&Hash=WrongKey&GameName=Dovrask&GameVersion=1.0.0.0&SID="),
              "<ERROR=tCloudErrorAccessKey>");

    // One line for the crowd, none for each connection ended.
    const std::string log = server.Log();
    EXPECT_THAT(log, HasSubstr("crowded client=127.0.0.2 connections_at_once=3\n"));
    EXPECT_EQ(log.find("crowded client="), log.rfind("crowded client="));

    // A connection that stays silent lets go of its thread.
    EXPECT_TRUE(held.front()->EndedWithin(6s));
}

/// A client at another address that sends `whole` at once and then a byte a second, over TLS when `secure`, once
/// its handshake is done. Gives the seconds from then until the server ended the connection, or -1 when it was still
/// open a few seconds past `deadline`.
double Trickle(const ServerProcess& server, const char* from, bool secure, const std::string& whole,
               std::chrono::seconds deadline) {
    const std::string trickled(static_cast<size_t>(deadline.count() + 3), 'x');
    const Silent connection(server, from);
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    SSL* session = SSL_new(context);
    SSL_set_fd(session, connection.connection);
    if (secure) {
        EXPECT_EQ(SSL_connect(session), 1);
    }
    const auto write = [&](const char* bytes, size_t size) {
        return secure ? SSL_write(session, bytes, static_cast<int>(size))
                      : static_cast<int>(send(connection.connection, bytes, size, MSG_NOSIGNAL));
    };
    EXPECT_EQ(write(whole.data(), whole.size()), static_cast<int>(whole.size()));
    const auto start = std::chrono::steady_clock::now();
    double seconds = -1;
    for (const char byte : trickled) {
        if (write(&byte, 1) != 1) break;
        // What the server sends meanwhile, as tickets of its session, is not what ends it.
        bool ended = false;
        for (int tenth = 0; tenth < 10 && !ended; ++tenth) {
            pollfd ready{.fd = connection.connection, .events = POLLIN};
            std::array<char, 4096> read{};
            ended = poll(&ready, 1, 100) == 1 && recv(connection.connection, read.data(), read.size(), 0) <= 0;
        }
        if (ended) {
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            break;
        }
    }
    SSL_free(session);
    SSL_CTX_free(context);
    return seconds;
}

TEST(ServerFrame, AClientThatSendsSlowlyIsEndedAtEachDeadlineWhileTheGameIsServed) {
    const ServerProcess server;
    // Served by a server that takes its time: its own work has no deadline. It has the same certificate, which the
    // game trusts alone.
    const std::filesystem::path slowData = Application::DataFolder() / "slow";
    std::filesystem::create_directories(slowData);
    for (const char* file : {"certificate.pem", "key.pem"})
        std::filesystem::copy_file(server.Data() / file, slowData / file);
    const ServerProcess slow({"--slow", std::to_string(server::kHeadTime.count() + 1)}, slowData);
    // Beside the game's own web layer, which this thread uses.
    auto slowly = std::async(std::launch::async, [&] {
        Neighbour game(slow, "127.0.0.1");
        game.client.set_read_timeout(2 * server::kHeadTime);
        return game.Post(
            fmt::format("Action=LoginV2&Hash={}&GameName=Dovrask&GameVersion=1.0.0.0&SID=&Mail=tester%40"
                        "dovrask.test&Password={}",
                        ServerProcess::kAccessKey, Credential("tester")));
    });
    auto handshake = std::async(std::launch::async, [&] {
        return Trickle(server, "127.0.0.2", false, std::string("\x16\x03\x01\x40\x00", 5), server::kHandshakeTime);
    });
    auto head = std::async(std::launch::async, [&] {
        return Trickle(server, "127.0.0.2", true, "POST /Game/Server.php HTTP/1.1\r\nX-Padding: ", server::kHeadTime);
    });
    auto body = std::async(std::launch::async, [&] {
        return Trickle(server, "127.0.0.2", true,
                       "POST /Game/Server.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                       "application/x-www-form-urlencoded\r\nContent-Length: 4096\r\n\r\n",
                       server::kBodyTime);
    });
    std::this_thread::sleep_for(2s);
    EXPECT_THAT(server.PostAs("LoginV2", "tester@dovrask.test", "tester"), HasSubstr("<LOGIN_OK>"));
    EXPECT_EQ(ServerProcess::Fetch({.url = server.Url("/Dovrask/Android/GameConfig.txt")}).status, 200);

    // Ended at the deadline, which the server checks four times a second, rather than kept open or ended early.
    const auto near = [](std::chrono::seconds deadline) {
        const auto seconds = static_cast<double>(deadline.count());
        return testing::AllOf(testing::Ge(seconds - 0.5), testing::Le(seconds + 1));
    };
    EXPECT_THAT(handshake.get(), near(server::kHandshakeTime));
    EXPECT_THAT(head.get(), near(server::kHeadTime));
    EXPECT_THAT(body.get(), near(server::kBodyTime));
    EXPECT_THAT(slowly.get(), HasSubstr("<LOGIN_OK>"));

    // One line for the address, none for each connection.
    const std::string log = server.Log();
    EXPECT_THAT(log, testing::ContainsRegex("slow client=127.0.0.2 stage=(handshake|head)\n"));
    EXPECT_EQ(log.find("slow client="), log.rfind("slow client="));
}

}  // namespace
}  // namespace dovrask
