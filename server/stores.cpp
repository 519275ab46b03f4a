#include <stdexcept>

#include "sqlite_store.h"
#include "store.h"

namespace dovrask::server {

std::unique_ptr<Store> OpenStore(std::string_view url, const std::filesystem::path& dataFolder) {
    constexpr std::string_view kSqlite = "sqlite:";
    if (url.empty()) return OpenSqliteStore(dataFolder / "server.db");
    if (url.starts_with(kSqlite)) return OpenSqliteStore(url.substr(kSqlite.size()));
    throw std::invalid_argument("--database knows sqlite:FILE, not '" + std::string(url) + "'");
}

}  // namespace dovrask::server
