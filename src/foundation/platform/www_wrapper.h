#pragma once

#include "engine/platform/http.h"
#include "engine/scene/routine.h"

namespace dovrask {

/// One web request, which leaves when it is made. A routine awaits it, then reads `error` and the body.
class WWWwrapper {
public:
    /// A GET. An empty address fails at the next poll, as a connection would.
    explicit WWWwrapper(std::string_view url, HttpFields headers = {}) : WWWwrapper(url, {}, std::move(headers)) {}
    /// A POST, unless the form is empty.
    WWWwrapper(std::string_view url, HttpFields form, HttpFields headers);

    bool isDone() const { return reply->done; }
    bool keepWaiting() const { return !isDone(); }
    /// Empty while it runs and after success.
    const std::string& error() const { return reply->error; }
    /// Whether it failed because the server's certificate is not one we trust.
    bool untrusted() const { return reply->untrusted; }
    const std::string& text() const { return reply->body; }
    const std::string& data() const { return reply->body; }
    /// The body with one character for each byte.
    std::string data2string() const;

    /// Lets go of the reply, and abandons a request that still runs.
    void Dispose();

    Wait operator co_await() const {
        return Until([this] { return isDone(); });
    }

    static std::string EscapeURL(std::string_view text);
    /// The address over https, whichever scheme it had. No address stays no address.
    static std::string WithSecureProtocol(std::string_view url);

private:
    std::shared_ptr<const HttpReply> reply;
};

}  // namespace dovrask
