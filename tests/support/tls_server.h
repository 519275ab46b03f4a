#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <thread>

struct ssl_ctx_st;

namespace dovrask {

/// An HTTPS server on the loopback address, with a certificate of its own making.
class TlsServer {
public:
    /// Is given a whole request and gives a whole response, or nothing to leave the client waiting.
    using Handler = std::function<std::string(const std::string& request)>;

    TlsServer(Handler handler, const std::filesystem::path& certificateFile);
    ~TlsServer();

    std::string Url(std::string_view path) const;
    static std::string Response(int status, std::string_view body, std::string_view headers = "");

private:
    void Serve(int connection) const;

    Handler handler;
    ssl_ctx_st* context;
    int listener;
    int port = 0;
    std::thread thread;
};

}  // namespace dovrask
