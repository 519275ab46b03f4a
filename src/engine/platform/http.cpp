#include "engine/platform/http.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <list>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include <curl/curl.h>
#include <fmt/format.h>

namespace dovrask {
namespace {

constexpr size_t kLargestBody = 64 << 20;

std::filesystem::path trustedCertificates;
std::function<HttpReply(const HttpRequest&)> standIn;

// Not curl's own escape, which refuses a text of 8 MB or more: a whole career with its campaigns can be more.
// A proxy cannot reach this machine's loopback addresses, where the game's own server listens, so they never go
// through one; the user's own exceptions still hold.
const std::string& NoProxy() {
    static const std::string hosts = [] {
        const char* own = std::getenv("no_proxy");
        if (!own || !*own) own = std::getenv("NO_PROXY");
        constexpr std::string_view kLoopback = "localhost,127.0.0.0/8,::1";
        return own && *own ? fmt::format("{},{}", own, kLoopback) : std::string(kLoopback);
    }();
    return hosts;
}

std::string Escape(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size() + text.size() / 4);
    for (const char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            escaped += c;
        } else {
            escaped += '%';
            escaped += "0123456789ABCDEF"[static_cast<unsigned char>(c) >> 4];
            escaped += "0123456789ABCDEF"[static_cast<unsigned char>(c) & 15];
        }
    }
    return escaped;
}

std::string Encode(const HttpFields& form) {
    std::string encoded;
    for (const auto& [name, value] : form)
        encoded += fmt::format("{}{}={}", encoded.empty() ? "" : "&", Escape(name), Escape(value));
    return encoded;
}

/// What the frame loop hands the network's thread, and what that thread hands back.
struct Job {
    Job(HttpRequest sent, std::filesystem::path trusted) : request(std::move(sent)), trusted(std::move(trusted)) {}

    const HttpRequest request;
    const std::filesystem::path trusted;
    std::atomic<bool> abandoned = false;
    // Under the network's lock.
    bool finished = false;
    HttpReply result;
};

/// One request on the network's thread.
class Transfer {
public:
    Transfer(CURLM* multi, std::shared_ptr<Job> job) : job(std::move(job)), multi(multi) { Begin(); }

    ~Transfer() {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    bool IsAbandoned() const { return job->abandoned; }

    /// The reply, or none when the request goes once more.
    std::optional<HttpReply> Finish(CURLcode result) {
        // A connection kept from an earlier request may be closed by the server, idle too long, just as this one
        // goes out on it. Nothing reached the server then, so the request goes once more, on a new connection.
        long connects = 1;
        curl_easy_getinfo(easy, CURLINFO_NUM_CONNECTS, &connects);
        if (result == CURLE_SEND_ERROR && connects == 0 && !sentAgain) {
            sentAgain = true;
            body.clear();
            curl_multi_remove_handle(multi, easy);
            curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
            curl_multi_add_handle(multi, easy);
            return std::nullopt;
        }
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        // curl's general descriptions, unlike its detailed ones, never name the host.
        return HttpReply{.status = static_cast<int>(status),
                         .error = result == CURLE_OK ? "" : curl_easy_strerror(result),
                         .body = std::move(body),
                         .untrusted = result == CURLE_PEER_FAILED_VERIFICATION};
    }

    const std::shared_ptr<Job> job;

private:
    void Begin() {
        const HttpRequest& request = job->request;
        easy = curl_easy_init();
        for (const auto& [name, value] : request.headers) {
            headers = curl_slist_append(headers, fmt::format("{}: {}", name, value).c_str());
        }
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_NOPROXY, NoProxy().c_str());
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, request.url.starts_with("https:") ? "https" : "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 8L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);  // or abandoning it would wait for a slow name server
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Receive);
        if (!request.form.empty()) {
            // curl copies no text of 8 MB or more, so the form stays ours while it is sent.
            posted = Encode(request.form);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(posted.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, posted.data());
        }
        if (!job->trusted.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, job->trusted.c_str());
        curl_multi_add_handle(multi, easy);
    }

    static size_t Receive(const char* bytes, size_t, size_t count, std::string* into) {
        return into->append(bytes, count).size() <= kLargestBody ? count : 0;
    }

    CURLM* const multi;
    std::string posted;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool sentAgain = false;
};

/// The requests' own thread, which waits on their sockets: a request's round trips follow each other as soon as the
/// server answers, rather than one a frame. It starts with the first request and ends with `Stop`.
class Network {
public:
    void Add(std::shared_ptr<Job> job) {
        if (!thread.joinable()) {
            stopping = false;
            multi = curl_multi_init();
            thread = std::thread([this] { Run(); });
        }
        {
            const std::scoped_lock lock(mutex);
            incoming.push_back(std::move(job));
        }
        curl_multi_wakeup(multi);
    }

    /// Ends every transfer and closes the connections kept for later ones.
    void Stop() {
        if (!thread.joinable()) return;
        {
            const std::scoped_lock lock(mutex);
            stopping = true;
        }
        curl_multi_wakeup(multi);
        thread.join();
        curl_multi_cleanup(std::exchange(multi, nullptr));
    }

    std::mutex mutex;

private:
    void Run() {
        // How long the thread may sleep with nothing on the wire before it looks for abandoned requests again.
        constexpr int kLookEveryMs = 100;
        std::list<Transfer> transfers;
        for (;;) {
            {
                const std::scoped_lock lock(mutex);
                if (stopping) break;
                for (std::shared_ptr<Job>& job : incoming) transfers.emplace_back(multi, std::move(job));
                incoming.clear();
            }
            transfers.remove_if([](const Transfer& transfer) { return transfer.IsAbandoned(); });

            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (const CURLMsg* message = curl_multi_info_read(multi, &left)) {
                if (message->msg != CURLMSG_DONE) continue;
                Transfer* transfer = nullptr;
                curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
                std::optional<HttpReply> reply = transfer->Finish(message->data.result);
                if (!reply) continue;
                {
                    const std::scoped_lock lock(mutex);
                    transfer->job->result = std::move(*reply);
                    transfer->job->finished = true;
                }
                transfers.remove_if([transfer](const Transfer& other) { return &other == transfer; });
            }
            curl_multi_poll(multi, nullptr, 0, kLookEveryMs, nullptr);
        }
        transfers.clear();
    }

    std::thread thread;
    CURLM* multi = nullptr;
    // Under the lock.
    bool stopping = false;
    std::vector<std::shared_ptr<Job>> incoming;
};

Network& network = *new Network;

/// A request as the frame loop sees it.
struct Pending {
    std::shared_ptr<Job> job;  // none for a request that never reaches the network
    HttpRequest unsent;
    std::shared_ptr<HttpReply> reply = std::make_shared<HttpReply>();

    bool IsOver() const { return reply->done || reply.use_count() == 1; }

    void Conclude(HttpReply outcome) {
        *reply = std::move(outcome);
        reply->done = true;
        if (reply->error.empty() && reply->status >= 400) reply->error = fmt::format("HTTP status {}", reply->status);
    }
};

std::list<Pending>& pending = *new std::list<Pending>;

}  // namespace

std::shared_ptr<const HttpReply> Http::Send(const HttpRequest& request) {
    Pending& sent = pending.emplace_back();
    if (standIn || request.url.empty()) {
        sent.unsent = request;
    } else {
        sent.job = std::make_shared<Job>(request, trustedCertificates);
        network.Add(sent.job);
    }
    return sent.reply;
}

void Http::Poll() {
    if (pending.empty()) return;
    {
        const std::scoped_lock lock(network.mutex);
        for (Pending& request : pending) {
            if (request.job && request.job->finished && !request.reply->done)
                request.Conclude(std::move(request.job->result));
        }
    }
    // A request that never reached the network ends at the next poll, like every other.
    for (Pending& request : pending) {
        if (request.job || request.reply->done) continue;
        if (request.unsent.url.empty())
            request.Conclude({.error = "No address to send to"});
        else if (standIn)
            request.Conclude(standIn(request.unsent));
    }
    pending.remove_if([](const Pending& request) {
        if (!request.IsOver()) return false;
        if (request.job) request.job->abandoned = true;
        return true;
    });
}

bool Http::IsWaiting() {
    return std::ranges::any_of(pending, [](const Pending& request) { return !request.IsOver(); });
}

void Http::AbandonAll() {
    for (Pending& request : pending) {
        if (request.job) request.job->abandoned = true;
    }
    pending.clear();
    network.Stop();
}

void Http::Trust(const std::filesystem::path& certificates) {
    trustedCertificates = certificates;
}
void Http::AnswerWith(std::function<HttpReply(const HttpRequest&)> server) {
    standIn = std::move(server);
}

}  // namespace dovrask
