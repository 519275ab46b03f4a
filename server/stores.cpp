#include <stdexcept>

#include "postgresql_store.h"
#include "sqlite_store.h"
#include "store.h"

namespace dovrask::server {

std::unique_ptr<Store> OpenStore(std::string_view url, const std::filesystem::path& dataFolder) {
    constexpr std::string_view kSqlite = "sqlite:";
    if (url.empty()) return OpenSqliteStore(dataFolder / "server.db");
    if (url.starts_with(kSqlite)) return OpenSqliteStore(url.substr(kSqlite.size()));
    if (IsPostgresqlUrl(url)) return OpenPostgresqlStore(std::string(url));
    throw std::invalid_argument("--database knows sqlite:FILE and postgresql://..., not '" + std::string(url) + "'");
}

}  // namespace dovrask::server
