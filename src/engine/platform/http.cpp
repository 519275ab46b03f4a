#include "engine/platform/http.h"

#include <algorithm>
#include <cstdlib>
#include <list>
#include <utility>

#include <curl/curl.h>
#include <fmt/format.h>

namespace dovrask {
namespace {

constexpr size_t kLargestBody = 64 << 20;

std::filesystem::path trustedCertificates;
std::function<HttpReply(const HttpRequest&)> standIn;

CURLM* multi = nullptr;

CURLM* Multi() {
    if (!multi) multi = curl_multi_init();
    return multi;
}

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

/// One request on its way.
class Transfer {
public:
    explicit Transfer(HttpRequest sent) : request(std::move(sent)) {
        if (!standIn && !request.url.empty()) Begin();
    }

    ~Transfer() {
        if (easy) curl_multi_remove_handle(Multi(), easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    bool IsOver() const { return reply->done || reply.use_count() == 1; }

    // curl's general descriptions, unlike its detailed ones, never name the host.
    void Finish(CURLcode result) {
        // A connection kept from an earlier request may be closed by the server, idle too long, just as this one
        // goes out on it. Nothing reached the server then, so the request goes once more, on a new connection.
        long connects = 1;
        curl_easy_getinfo(easy, CURLINFO_NUM_CONNECTS, &connects);
        if (result == CURLE_SEND_ERROR && connects == 0 && !sentAgain) {
            sentAgain = true;
            body.clear();
            curl_multi_remove_handle(Multi(), easy);
            curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
            curl_multi_add_handle(Multi(), easy);
            return;
        }
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        Conclude({.status = static_cast<int>(status),
                  .error = result == CURLE_OK ? "" : curl_easy_strerror(result),
                  .body = std::move(body),
                  .untrusted = result == CURLE_PEER_FAILED_VERIFICATION});
    }

    /// A request that never reached the network ends at the next poll, like every other.
    void AnswerUnsent() {
        if (easy) return;
        if (request.url.empty()) {
            Conclude({.error = "No address to send to"});
        } else if (standIn) {
            Conclude(standIn(request));
        }
    }

    const std::shared_ptr<HttpReply> reply = std::make_shared<HttpReply>();

private:
    void Begin() {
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
        if (!trustedCertificates.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, trustedCertificates.c_str());
        curl_multi_add_handle(Multi(), easy);
    }

    static size_t Receive(const char* bytes, size_t, size_t count, std::string* into) {
        return into->append(bytes, count).size() <= kLargestBody ? count : 0;
    }

    void Conclude(HttpReply outcome) {
        *reply = std::move(outcome);
        reply->done = true;
        if (reply->error.empty() && reply->status >= 400) reply->error = fmt::format("HTTP status {}", reply->status);
    }

    HttpRequest request;
    std::string posted;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool sentAgain = false;
};

std::list<Transfer>& transfers = *new std::list<Transfer>;

}  // namespace

std::shared_ptr<const HttpReply> Http::Send(const HttpRequest& request) {
    return transfers.emplace_back(request).reply;
}

void Http::Poll() {
    if (transfers.empty()) return;
    for (Transfer& transfer : transfers) transfer.AnswerUnsent();

    int count = 0;
    curl_multi_perform(Multi(), &count);
    while (const CURLMsg* message = curl_multi_info_read(Multi(), &count)) {
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        if (message->msg == CURLMSG_DONE) transfer->Finish(message->data.result);
    }
    transfers.remove_if([](const Transfer& transfer) { return transfer.IsOver(); });
}

bool Http::IsWaiting() {
    return std::ranges::any_of(transfers, [](const Transfer& transfer) { return !transfer.IsOver(); });
}

void Http::AbandonAll() {
    transfers.clear();
    // Connections kept open for later requests are closed too, or a server would wait for them to time out.
    curl_multi_cleanup(std::exchange(multi, nullptr));
}
void Http::Trust(const std::filesystem::path& certificates) {
    trustedCertificates = certificates;
}
void Http::AnswerWith(std::function<HttpReply(const HttpRequest&)> server) {
    standIn = std::move(server);
}

}  // namespace dovrask
