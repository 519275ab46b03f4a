#pragma once

#include <functional>
#include <memory>
#include <string>

#include "actions.h"
#include "certificate.h"
#include "content.h"
#include "throttle.h"

namespace dovrask::server {

struct FrontSettings {
    std::string host;
    int port = 0;
    double slow = 0;
    bool fail = false;
    int refusalsAMinute = kRefusalsAMinute;
    int connectionsAtOnce = kConnectionsAtOnce;
};

/// The HTTPS side: the endpoint's forms, the content files and the translation service, each request logged in
/// one line.
class Front {
public:
    Front(Actions& actions, const Content& content, const Certificate& certificate, FrontSettings settings);
    ~Front();

    /// The port taken, or 0 when the address cannot be had.
    int Bind();
    /// Serves until `Stop`.
    void Serve();
    void Stop();

private:
    struct Server;
    std::unique_ptr<Server> server;
};

/// Largest form that the endpoint takes: a whole career with its campaigns fits many times.
inline constexpr size_t kLargestForm = 24 << 20;
/// Most fields of a form that the endpoint takes: a career with a hundred campaigns and all their properties fits.
inline constexpr size_t kMostFields = 20000;

}  // namespace dovrask::server
