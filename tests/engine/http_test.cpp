/*
 * Sends real requests over TLS to a server run by the test itself. The fixture starts the server,
 * trusts its certificate and answers by path, and Fetch steps frames until the reply is done. The
 * cases then look at the echoed request, the error text or the number of requests that got
 * through.
 */
#include "engine/platform/http.h"

#include "engine/engine.h"
#include "engine/platform/application.h"
#include "support/game_test.h"
#include "support/tls_server.h"

namespace dovrask {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

struct HttpTest : testing::Test {
    HttpTest() { Http::Trust(certificate); }

    std::string Answer(const std::string& request) {
        ++requestsSeen;
        // An empty answer leaves the request pending, which the time-out and quitting cases rely
        // on.
        if (request.starts_with("GET /slow ")) return "";
        if (request.starts_with("GET /moved ")) return TlsServer::Response(302, "", "Location: /echo\r\n");
        // The request itself comes back as the body, so a case can read just what was sent.
        return request.find(" /echo ") != request.npos ? TlsServer::Response(200, request)
                                                       : TlsServer::Response(404, "");
    }

    static HttpReply Fetch(const HttpRequest& request) {
        const auto reply = Http::Send(request);
        for (; !reply->done; std::this_thread::sleep_for(1ms)) Step();
        return *reply;
    }

    // The order of these members matters: the server uses the two above it, so it must be made
    // after them and go before them.
    std::atomic<int> requestsSeen = 0;
    const std::filesystem::path certificate = Application::DataFolder() / "server.pem";
    TlsServer server{[this](const std::string& request) { return Answer(request); }, certificate};
};

TEST_F(HttpTest, GetsFollowRedirectsAndFormsAreEncoded) {
    // The body echoes the second request, so the header must have survived the redirect.
    const HttpReply got = Fetch({.url = server.Url("/moved"), .headers = {{"X-Pilot", "red one"}}});
    EXPECT_EQ(got.error, "");
    EXPECT_THAT(got.body, testing::AllOf(testing::StartsWith("GET /echo"), HasSubstr("X-Pilot: red one")));

    // The expected text has a space as %20 and not as a plus, ü as its two UTF-8 bytes, and an
    // empty field with its equals sign.
    const HttpReply posted = Fetch({.url = server.Url("/echo"), .form = {{"Name", "a&b ü"}, {"Empty", ""}}});
    EXPECT_THAT(posted.body,
                testing::AllOf(testing::StartsWith("POST /echo"), testing::EndsWith("Name=a%26b%20%C3%BC&Empty=")));
}

TEST_F(HttpTest, ALoopbackAddressIsReachedPastTheUsersProxy) {
    // This address is reserved for documentation, so a request sent through it would fail. The
    // exception list names another host, so it does not cover the server either.
    setenv("https_proxy", "http://192.0.2.1:9", 1);
    setenv("no_proxy", "example.org", 1);
    EXPECT_EQ(Fetch({.url = server.Url("/echo"), .timeout = 5s}).error, "");
}

TEST_F(HttpTest, FailuresGiveAnErrorThatNeverNamesTheAddress) {
    // The whole text is compared, so an address added to any of these messages would fail the
    // case.
    EXPECT_EQ(Fetch({.url = server.Url("/missing")}).error, "HTTP status 404");
    EXPECT_EQ(Fetch({.url = server.Url("/slow"), .timeout = 200ms}).error, "Timeout was reached");
    EXPECT_EQ(Fetch({.url = "file:///etc/hostname"}).error, "Unsupported protocol");
}

TEST_F(HttpTest, AnUntrustedCertificateIsRefused) {
    // Takes back the trust given by the fixture.
    Http::Trust({});
    EXPECT_THAT(Fetch({.url = server.Url("/echo")}).error, HasSubstr("certificate"));

    // A server with a certificate of its own making, even for the same address, is not the one trusted.
    const std::filesystem::path other = Application::DataFolder() / "other.pem";
    const TlsServer impostor([](const std::string&) { return TlsServer::Response(200, ""); }, other);
    Http::Trust(other);
    EXPECT_THAT(Fetch({.url = server.Url("/echo")}).error, HasSubstr("certificate"));
    // The refusal must come before the request is sent, so the handler has never run.
    EXPECT_EQ(requestsSeen, 0);
}

TEST_F(HttpTest, QuittingDoesNotWaitForAPendingRequest) {
    const auto reply = Http::Send({.url = server.Url("/slow")});
    // Stop must meet a request that is really under way; the check of done ends the wait if it
    // failed early.
    for (; requestsSeen == 0 && !reply->done; std::this_thread::sleep_for(1ms)) Step();

    const auto before = std::chrono::steady_clock::now();
    Engine::Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 5s);
    EXPECT_FALSE(reply->done);
}

}  // namespace
}  // namespace dovrask
