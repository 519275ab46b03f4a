#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "throttle.h"

namespace dovrask::server {

struct Options {
    std::filesystem::path data;
    std::string host;
    int port = 0;  // 0 for any free one
    std::string accessKey;
    std::string salt;
    std::string database;  // empty for the SQLite file in the data folder
    std::optional<std::filesystem::path> seed;
    bool noSeed = false;
    double slow = 0;  // seconds that every reply waits
    bool fail = false;
    int refusalsAMinute = kRefusalsAMinute;      // 0 turns nobody away
    int connectionsAtOnce = kConnectionsAtOnce;  // 0 limits nobody
    bool help = false;
};

/// The options of a command line without the program's name. Throws `std::invalid_argument` with a message that
/// names the fault.
Options ParseOptions(std::span<const std::string> arguments);
extern const char* const kUsage;

}  // namespace dovrask::server
