/*
 * Picks the database that a URL names and builds what its stores have in common: the SQL that
 * makes their tables, and the one-column form of a save's properties. `OpenStore` goes by the
 * start of the URL and hands over to the opener of that kind of store. `Schema` fills a shared
 * template with the column types that differ between databases. `JoinedProperties` and
 * `SplitProperties` undo each other as long as no key holds '=' and neither key nor value a blank.
 */
#include <stdexcept>

#include "postgresql_store.h"
#include "sqlite_store.h"
#include "store.h"
#include "tables.h"

namespace dovrask::server {
namespace {

// `IF NOT EXISTS` leaves a table that is already there as it is, so a column added here would not
// reach an older database; that is what `kLaterColumns` is for, and why `grants_id` stands there.
// Rows with an empty `name_key` stay out of the index `accounts_by_name`, so many accounts may go
// without a name.
constexpr std::string_view kSchema = R"(
CREATE TABLE IF NOT EXISTS accounts(
    id {key} PRIMARY KEY, mail text NOT NULL, mail_key text NOT NULL UNIQUE, credential text NOT NULL,
    reset_credential text NOT NULL, reset_until bigint NOT NULL, newsletter integer NOT NULL,
    player_name text NOT NULL, name_key text NOT NULL, clan_id bigint NOT NULL, clan_tag text NOT NULL,
    ban_info text NOT NULL, grants text NOT NULL, min_save_delay integer NOT NULL,
    every_enter_logins integer NOT NULL, device_id text NOT NULL);
CREATE UNIQUE INDEX IF NOT EXISTS accounts_by_name ON accounts(name_key) WHERE name_key <> '';
CREATE TABLE IF NOT EXISTS saves(
    account_id bigint NOT NULL, name_key text NOT NULL, name text NOT NULL, text {bytes} NOT NULL,
    properties {bytes} NOT NULL, PRIMARY KEY(account_id, name_key));
CREATE TABLE IF NOT EXISTS campaigns(
    id {key} PRIMARY KEY, account_id bigint NOT NULL, save_key text NOT NULL, save_name text NOT NULL,
    title text NOT NULL, author_difficulty integer NOT NULL, missions integer NOT NULL, nation integer NOT NULL,
    listed integer NOT NULL, published bigint NOT NULL, rating_count integer NOT NULL,
    rating_sum double precision NOT NULL, difficulty_count integer NOT NULL,
    difficulty_sum double precision NOT NULL, games integer NOT NULL, finished integer NOT NULL,
    UNIQUE(account_id, save_key));
CREATE TABLE IF NOT EXISTS codes(code_key text PRIMARY KEY, product text NOT NULL);
CREATE TABLE IF NOT EXISTS used_codes(code_key text NOT NULL, account_id bigint NOT NULL,
    PRIMARY KEY(code_key, account_id));
CREATE TABLE IF NOT EXISTS scores(day bigint NOT NULL, account_id bigint NOT NULL, points integer NOT NULL,
    games integer NOT NULL, first_at bigint NOT NULL, PRIMARY KEY(day, account_id));
CREATE TABLE IF NOT EXISTS login_failures(mail_key text PRIMARY KEY, count integer NOT NULL,
    last_at bigint NOT NULL);
CREATE TABLE IF NOT EXISTS list_seeds(client text PRIMARY KEY, seed bigint NOT NULL, at bigint NOT NULL);
CREATE TABLE IF NOT EXISTS settings(key text PRIMARY KEY, value text NOT NULL);
)";

// The search goes on behind the text just put in, so a `by` that contains `word` is not replaced
// again. `word` must not be empty, as that would be found without end.
void ReplaceAll(std::string& text, std::string_view word, std::string_view by) {
    for (size_t at = text.find(word); at != text.npos; at = text.find(word, at + by.size()))
        text.replace(at, word.size(), by);
}

}  // namespace

std::string Schema(std::string_view key, std::string_view bytes) {
    std::string schema(kSchema);
    ReplaceAll(schema, "{key}", key);
    ReplaceAll(schema, "{bytes}", bytes);
    return schema;
}

std::unique_ptr<Store> OpenStore(std::string_view url, const std::filesystem::path& dataFolder) {
    constexpr std::string_view kSqlite = "sqlite:";
    // `dataFolder` counts only here; a file named after "sqlite:" is taken as written.
    if (url.empty()) return OpenSqliteStore(dataFolder / "server.db");
    if (url.starts_with(kSqlite)) return OpenSqliteStore(url.substr(kSqlite.size()));
    if (IsPostgresqlUrl(url)) return OpenPostgresqlStore(std::string(url));
    throw std::invalid_argument("--database knows sqlite:FILE and postgresql://..., not '" + std::string(url) + "'");
}

std::string JoinedProperties(const Properties& properties) {
    std::string joined;
    for (const auto& [key, value] : properties) {
        // Once a pair is in, `joined` holds at least its '=', so the blank comes between pairs
        // even when a key and value are both empty.
        if (!joined.empty()) joined += ' ';
        joined.append(key).append("=").append(value);
    }
    return joined;
}

// "a=1 b=2" gives a=1 and b=2 in that order. A piece without '=' is dropped, as is the empty piece
// between two blanks.
Properties SplitProperties(std::string_view joined) {
    Properties properties;
    for (size_t start = 0; start < joined.size();) {
        size_t end = joined.find(' ', start);
        if (end == joined.npos) end = joined.size();
        const std::string_view piece = joined.substr(start, end - start);
        const size_t equals = piece.find('=');
        // Cut at the first '=', so a value may hold more of them: "k=x=y" gives the key k and the
        // value x=y.
        if (equals != piece.npos) properties.emplace_back(piece.substr(0, equals), piece.substr(equals + 1));
        start = end + 1;
    }
    return properties;
}

}  // namespace dovrask::server
