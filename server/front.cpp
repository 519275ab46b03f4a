#include "front.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

#include <httplib.h>

#include "form.h"
#include "translate.h"

namespace dovrask::server {
namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kThreads = 128;

std::mutex logLock;

void Log(const std::string& action, std::uint32_t account, int status, Clock::time_point start,
         const std::string& refusal) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    const std::scoped_lock lock(logLock);
    std::printf("%s account=%u status=%d ms=%lld%s%s\n", action.c_str(), account, status, static_cast<long long>(ms),
                refusal.empty() ? "" : " refused=", refusal.c_str());
    std::fflush(stdout);
}

}  // namespace

struct Front::Server {
    explicit Server(const Certificate& certificate) : https(certificate.certificate.c_str(), certificate.key.c_str()) {}
    httplib::SSLServer https;
    FrontSettings settings;
};

Front::Front(Actions& actions, const Content& content, const Certificate& certificate, FrontSettings settings)
    : server(std::make_unique<Server>(certificate)) {
    server->settings = settings;
    httplib::SSLServer& https = server->https;
    // Past the form limit the body is read and dropped, so that the game gets our refusal; far past it, we hang up.
    https.set_payload_max_length(kLargestForm * 2);
    // Each open connection holds a thread while it lasts, so there are enough for many players at once. An idle one
    // closes soon, so that a server told to stop is gone at once.
    https.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    https.set_keep_alive_max_count(1000);
    https.set_keep_alive_timeout(1);
    // A reply goes out in more than one write: waiting to join them would cost each request tens of milliseconds.
    https.set_tcp_nodelay(true);

    https.set_pre_routing_handler([this](const httplib::Request&, httplib::Response& response) {
        if (server->settings.slow > 0)
            std::this_thread::sleep_for(std::chrono::duration<double>(server->settings.slow));
        if (!server->settings.fail) return httplib::Server::HandlerResponse::Unhandled;
        response.status = 503;
        Log("-", 0, 503, Clock::now(), "");
        return httplib::Server::HandlerResponse::Handled;
    });

    https.Post("/Game/Server.php", [&actions](const httplib::Request& request, httplib::Response& response,
                                              const httplib::ContentReader& reader) {
        const auto start = Clock::now();
        std::string body;
        bool tooLarge = false;
        const bool whole = reader([&](const char* data, size_t length) {
            if (body.size() + length > kLargestForm) tooLarge = true;
            if (!tooLarge) body.append(data, length);
            return true;
        });
        // A body cut short is a broken request: nothing of it is taken.
        if (!whole) {
            response.status = 400;
            return Log("-", 0, 400, start, "");
        }
        Outcome outcome;
        if (tooLarge || static_cast<size_t>(std::ranges::count(body, '&')) >= kMostFields) {
            outcome = {"<ERROR=tCloudErrorTooLarge>", "-", 0, "tCloudErrorTooLarge"};
        } else if (const std::optional<Form> form = Form::Parse(body)) {
            outcome = actions.Handle(*form, request.remote_addr);
        } else {
            outcome = {"<ERROR=" + std::string(kBadRequest) + ">", "-", 0, std::string(kBadRequest)};
        }
        response.set_content(outcome.body, "text/plain; charset=utf-8");
        Log(outcome.action, outcome.account, 200, start, outcome.refusal);
    });

    https.Get(R"(/Dovrask/([^/]+)/([^/]+))", [&content](const httplib::Request& request, httplib::Response& response) {
        const auto start = Clock::now();
        const std::string name = request.matches[2];
        if (const std::optional<std::string> file = content.Get(request.matches[1].str(), name)) {
            response.set_content(*file, Content::TypeOf(name));
        } else {
            response.status = 404;
        }
        // A name that is not a file's could hold anything, a line break included.
        Log("GET " + (response.status == 404 ? std::string("-") : name), 0,
            response.status == -1 ? 200 : response.status, start, "");
    });

    const auto translate = [](const httplib::Request& request, httplib::Response& response) {
        const auto start = Clock::now();
        const std::string text = request.get_param_value("q");
        response.set_content(
            TranslationReply(Translate(text, request.get_param_value("sl"), request.get_param_value("tl"))),
            "application/json; charset=utf-8");
        Log("translate", 0, 200, start, "");
    };
    https.Get("/translate_a/single", translate);
    https.Post("/translate_a/single", translate);

    https.set_error_handler([](const httplib::Request& request, httplib::Response& response) {
        if (response.status != 404 || !request.path.starts_with("/Dovrask/"))
            Log("-", 0, response.status, Clock::now(), "");
    });
}

Front::~Front() = default;

int Front::Bind() {
    httplib::SSLServer& https = server->https;
    if (!https.is_valid()) return 0;
    if (server->settings.port == 0) return https.bind_to_any_port(server->settings.host);
    return https.bind_to_port(server->settings.host, server->settings.port) ? server->settings.port : 0;
}

void Front::Serve() {
    server->https.listen_after_bind();
}

void Front::Stop() {
    server->https.stop();
}

}  // namespace dovrask::server
