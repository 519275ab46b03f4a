#pragma once

#include <filesystem>
#include <memory>

#include "store.h"

namespace dovrask::server {

/// One database file in WAL mode, with a connection for each request that runs at once.
std::unique_ptr<Store> OpenSqliteStore(const std::filesystem::path& file);

}  // namespace dovrask::server
