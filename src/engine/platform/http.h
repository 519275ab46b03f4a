#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dovrask {

using HttpFields = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string url;
    HttpFields form;  // sent as a POST, unless empty
    HttpFields headers;
    std::chrono::milliseconds timeout = std::chrono::seconds(60);
};

struct HttpReply {
    bool done = false;
    int status = 0;
    /// Empty on success. For a status of 400 or more it holds that number; it never holds the address.
    std::string error;
    std::string body;
    /// The server answered with a certificate that we do not trust: another server may stand at its address.
    bool untrusted = false;
};

/// Web requests, which never block: they go out on a thread of their own, and the frame loop polls for their replies.
/// Redirects are followed and certificates checked.
class Http {
public:
    /// The reply is filled in during a later frame. Letting go of it abandons the request.
    static std::shared_ptr<const HttpReply> Send(const HttpRequest& request);

    static void Poll();
    /// Whether a request is on its way and still wanted.
    static bool IsWaiting();
    /// Drops every request on its way, and closes the connections kept for later ones.
    static void AbandonAll();

    /// Trusts the certificates in this file instead of the system's, for a server that signs its own; an empty path
    /// goes back to the system's. Checking stays on either way.
    static void Trust(const std::filesystem::path& certificates);
    /// For tests: answers every request, a frame later, in place of the network.
    static void AnswerWith(std::function<HttpReply(const HttpRequest&)> server);
};

}  // namespace dovrask
