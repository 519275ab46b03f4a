#pragma once

#include <memory>
#include <string>

#include "store.h"

namespace dovrask::server {

/// One PostgreSQL database that any number of servers share, reached by a libpq connection string or URL. Makes its
/// tables on the first start.
std::unique_ptr<Store> OpenPostgresqlStore(const std::string& connection);

/// Whether `--database` names a PostgreSQL database rather than a SQLite file.
bool IsPostgresqlUrl(std::string_view database);

}  // namespace dovrask::server
