#pragma once

#include <cstdint>
#include <filesystem>

#include "store.h"

namespace dovrask::server {

/// Loads a seed file: accounts, promotion codes, daily-challenge scores and community campaigns, all in one
/// transaction. What the store holds already (an account of the same address, a campaign of the same save) stays.
/// Throws `std::invalid_argument` naming the file and line of a fault. The store is marked as seeded in the same
/// transaction; with `once`, a store marked so already is left as it is, even by servers starting together.
void LoadSeed(Store& store, const std::filesystem::path& file, std::int64_t now, bool once = false);

}  // namespace dovrask::server
