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

std::string JoinedProperties(const Properties& properties) {
    std::string joined;
    for (const auto& [key, value] : properties) {
        if (!joined.empty()) joined += ' ';
        joined.append(key).append("=").append(value);
    }
    return joined;
}

Properties SplitProperties(std::string_view joined) {
    Properties properties;
    for (size_t start = 0; start < joined.size();) {
        size_t end = joined.find(' ', start);
        if (end == joined.npos) end = joined.size();
        const std::string_view piece = joined.substr(start, end - start);
        const size_t equals = piece.find('=');
        if (equals != piece.npos) properties.emplace_back(piece.substr(0, equals), piece.substr(equals + 1));
        start = end + 1;
    }
    return properties;
}

}  // namespace dovrask::server
