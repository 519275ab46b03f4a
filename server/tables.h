#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "store.h"

namespace dovrask::server {

/// The tables of both stores, made where they are missing. Both databases read the same words of them alike but for
/// two: `key`, the type of a table's own id, and `bytes`, that of a column that keeps any byte as it came.
std::string Schema(std::string_view key, std::string_view bytes);

/// A column that came after the first tables, for a database made before it.
struct LaterColumn {
    const char* table;
    const char* name;
    const char* type;
};
inline constexpr LaterColumn kLaterColumns[] = {
    {"accounts", "grants_id", "bigint NOT NULL DEFAULT 0"},
};

/// What an account and a campaign are read from, in the order that `AccountOf` and `CampaignOf` read them; the
/// campaign's author's name comes from the accounts joined as `a`.
inline constexpr const char* kAccountColumns =
    "id, mail, credential, reset_credential, reset_until, newsletter, player_name, clan_id, clan_tag, ban_info, "
    "grants, min_save_delay, every_enter_logins, device_id, grants_id";
inline constexpr const char* kCampaignColumns =
    "c.id, c.account_id, c.save_name, coalesce(a.player_name, ''), c.title, c.author_difficulty, c.missions, "
    "c.nation, c.listed, c.published, c.rating_count, c.rating_sum, c.difficulty_count, c.difficulty_sum, c.games, "
    "c.finished";

/// The account in a row of `kAccountColumns`, which gives its columns by number through `Integer` and `Text`.
template <typename Row>
Account AccountOf(const Row& row) {
    return Account{.id = static_cast<std::uint32_t>(row.Integer(0)),
                   .mail = row.Text(1),
                   .credential = row.Text(2),
                   .resetCredential = row.Text(3),
                   .resetUntil = row.Integer(4),
                   .newsletter = row.Integer(5) != 0,
                   .playerName = row.Text(6),
                   .clanId = static_cast<std::uint32_t>(row.Integer(7)),
                   .clanTag = row.Text(8),
                   .banInfo = row.Text(9),
                   .grants = row.Text(10),
                   .minSaveDelay = static_cast<int>(row.Integer(11)),
                   .everyEnterLogins = static_cast<int>(row.Integer(12)),
                   .deviceId = row.Text(13),
                   .grantsId = row.Integer(14)};
}

/// The campaign in a row of `kCampaignColumns`, which also gives `Real`.
template <typename Row>
Campaign CampaignOf(const Row& row) {
    return Campaign{.id = row.Integer(0),
                    .accountId = static_cast<std::uint32_t>(row.Integer(1)),
                    .saveName = row.Text(2),
                    .playerName = row.Text(3),
                    .title = row.Text(4),
                    .authorDifficulty = static_cast<int>(row.Integer(5)),
                    .missions = static_cast<int>(row.Integer(6)),
                    .nation = static_cast<int>(row.Integer(7)),
                    .listed = row.Integer(8) != 0,
                    .published = row.Integer(9),
                    .ratingCount = static_cast<int>(row.Integer(10)),
                    .ratingSum = row.Real(11),
                    .difficultyCount = static_cast<int>(row.Integer(12)),
                    .difficultySum = row.Real(13),
                    .games = static_cast<int>(row.Integer(14)),
                    .finished = static_cast<int>(row.Integer(15))};
}

}  // namespace dovrask::server
