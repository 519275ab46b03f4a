/*
 * Keeps the server's data in a PostgreSQL database through libpq. `Run` takes an idle connection
 * or opens one, begins a transaction, hands the caller's work a `StoreTransaction` on that
 * connection and commits when the work returns. The transaction's methods send their statements
 * through `Connection::Query`, which binds values with `Parameters` and returns `Rows`. A failed
 * statement leaves `Check` as `Conflict`, which makes `Run` roll back and call the work again, or
 * as `StoreError`, which goes to the caller. Names, mails and codes are matched by their `Folded`
 * form, so writing and looking up must both fold.
 */
#include "postgresql_store.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>
#include <unordered_map>

#include <libpq-fe.h>

#include "codec.h"
#include "tables.h"

namespace dovrask::server {
namespace {

// SQLite keeps the order of the saves in its rows' numbers; here they are numbered in a column of their own.
constexpr const char* kSaveOrder = "ALTER TABLE saves ADD COLUMN IF NOT EXISTS position bigserial";

// Taken while the tables are made, so that servers started together do not make them twice.
constexpr const char* kSchemaLock = "SELECT pg_advisory_xact_lock(7204311)";

// Two requests that met: one of them is run again from its start, as if it had come a moment later.
constexpr int kAttempts = 20;

/// The database stopped a transaction that met another one: run it again.
struct Conflict {};

// Running again helps with a taken key because the new attempt sees the committed row and can
// answer that it is taken. Work that inserts the same duplicate regardless fails on each attempt,
// until `Run` gives up after `kAttempts`.
bool IsConflict(std::string_view state) {
    // A serialization failure, a deadlock, and a key taken by a request that committed while ours ran.
    return state == "40001" || state == "40P01" || state == "23505";
}

/// Bytes kept as they are, in a bytea column.
struct Bytes {
    // Only a view: the bytes must live until the statement has been sent. A temporary inside the
    // call to `Query`, as in `PutSave`, lives long enough.
    std::string_view bytes;
};

/// The values of one statement, each as text but bytes, which go as they are.
class Parameters {
public:
    // The fold adds the values from left to right, so the first becomes $1, the second $2 and so
    // on.
    template <typename... Values>
    explicit Parameters(const Values&... values) {
        (Add(values), ...);
        // Pointers are gathered only once all texts are in place. A short string keeps its
        // characters inside the object, so a growing `texts` would move them and leave earlier
        // pointers dangling. A copy of this object would likewise point into the original's texts.
        pointers.reserve(texts.size());
        for (const std::string& text : texts) pointers.push_back(text.data());
    }

    int Count() const { return static_cast<int>(texts.size()); }
    const char* const* Values() const { return pointers.data(); }
    const int* Lengths() const { return lengths.data(); }
    const int* Formats() const { return formats.data(); }

private:
    // Format 0 is text, which libpq reads up to the terminating zero, ignoring the length; format
    // 1 is binary, where the length counts. Values that may hold zero bytes must therefore go as
    // `Bytes`.
    void Add(std::string_view text, int format = 0) {
        texts.emplace_back(text);
        lengths.push_back(static_cast<int>(text.size()));
        formats.push_back(format);
    }
    void Add(const std::string& text) { Add(std::string_view(text)); }
    void Add(Bytes blob) { Add(blob.bytes, 1); }
    // Seventeen significant digits bring every double back exactly: 0.1 goes out as
    // 0.10000000000000001 and is read as the same number.
    void Add(double number) {
        char text[32];
        std::snprintf(text, sizeof text, "%.17g", number);
        Add(std::string_view(text));
    }
    // Widened to 64 bits with sign, so an unsigned 32-bit id such as 4000000000 keeps its value.
    template <std::integral Number>
    void Add(Number number) {
        Add(std::to_string(static_cast<std::int64_t>(number)));
    }

    std::vector<std::string> texts;
    std::vector<const char*> pointers;
    std::vector<int> lengths, formats;
};

/// The rows of one statement.
class Rows {
public:
    // Takes ownership of the result, which may be null: `PQclear` ignores null, so `Check` can
    // wrap a result before it looks at it.
    explicit Rows(PGresult* result) : result(result, PQclear) {}

    int Count() const { return PQntuples(result.get()); }
    // The count arrives as text, and is empty for statements that have none, which `atoi` reads as
    // 0.
    int Changed() const { return std::atoi(PQcmdTuples(result.get())); }

    // A NULL column reads as an empty string.
    std::string Text(int row, int column) const {
        return {PQgetvalue(result.get(), row, column), static_cast<size_t>(PQgetlength(result.get(), row, column))};
    }
    // Results come back as text, so a bytea column arrives escaped, the bytes 01 ff as `\x01ff`,
    // and is decoded here. In the other direction `Bytes` goes out raw.
    std::string Blob(int row, int column) const {
        size_t length = 0;
        unsigned char* bytes =
            PQunescapeBytea(reinterpret_cast<const unsigned char*>(PQgetvalue(result.get(), row, column)), &length);
        if (!bytes) throw StoreError("out of memory");
        std::string blob(reinterpret_cast<const char*>(bytes), length);
        // libpq allocated the buffer, so libpq must release it, once the bytes are copied.
        PQfreemem(bytes);
        return blob;
    }
    // Text that is not a number, such as the empty text of a NULL, leaves the 0 in place.
    std::int64_t Integer(int row, int column) const {
        const char* text = PQgetvalue(result.get(), row, column);
        std::int64_t value = 0;
        std::from_chars(text, text + PQgetlength(result.get(), row, column), value);
        return value;
    }
    double Real(int row, int column) const { return std::strtod(PQgetvalue(result.get(), row, column), nullptr); }

private:
    std::unique_ptr<PGresult, void (*)(PGresult*)> result;
};

/// One of the rows, read as a row of its own.
struct Row {
    // A reference, so a `Row` is good only while its `Rows` lives; here it is built as a temporary
    // within one call.
    const Rows& rows;
    int row;

    std::string Text(int column) const { return rows.Text(row, column); }
    std::int64_t Integer(int column) const { return rows.Integer(row, column); }
    double Real(int column) const { return rows.Real(row, column); }
};

/// One connection, with the statements it has prepared.
class Connection {
public:
    // `PQconnectdb` blocks until the attempt is over and returns an object for a failed one too,
    // which holds the error message and must still be finished. `pg` owns it already when the
    // constructor throws.
    explicit Connection(const std::string& address) : pg(PQconnectdb(address.c_str()), PQfinish) {
        if (PQstatus(pg.get()) != CONNECTION_OK)
            throw StoreError("cannot reach the database: " + std::string(PQerrorMessage(pg.get())));
        // The server's notices (a table that exists already, a rollback outside a transaction) are no news.
        PQsetNoticeProcessor(
            pg.get(), [](void*, const char*) {}, nullptr);
    }

    // Tells what libpq knows already, without asking the server: a lost connection shows only
    // after some exchange on it has failed.
    bool Healthy() const { return PQstatus(pg.get()) == CONNECTION_OK; }

    /// A statement without values, or several: how transactions start and end.
    void Execute(const char* sql) { Check(PQexec(pg.get(), sql), sql); }

    /// One statement, prepared on its first use and kept for the connection's life.
    template <typename... Values>
    Rows Query(const std::string& sql, const Values&... values) {
        // The SQL text is the key, so values must go as parameters; written into the text, each
        // new value would add a statement to the map and to the server's session.
        auto found = prepared.find(sql);
        if (found == prepared.end()) {
            // Names count up from "s0" and stay unique because entries are never removed. The
            // entry is made only after the prepare has succeeded, and a later rollback does not
            // undo it, since prepared statements outlive the transaction.
            const std::string name = "s" + std::to_string(prepared.size());
            // No parameter types are given: the server infers them from the statement, which is
            // why numbers can be sent as text.
            Check(PQprepare(pg.get(), name.c_str(), sql.c_str(), 0, nullptr), "prepare");
            found = prepared.emplace(sql, name).first;
        }
        const Parameters parameters(values...);
        // The last 0 asks for the columns as text, the form that the readers in `Rows` parse.
        return Check(PQexecPrepared(pg.get(), found->second.c_str(), parameters.Count(), parameters.Values(),
                                    parameters.Lengths(), parameters.Formats(), 0),
                     "query");
    }

private:
    Rows Check(PGresult* raw, std::string_view what) {
        // Owned from the first line, so the result is freed on each way out; `raw` stays usable
        // below as long as `rows` lives.
        Rows rows(raw);
        // libpq returns null when it has no memory for a result or could not send the command.
        // There is then no SQLSTATE to examine, and the message comes from the connection.
        const ExecStatusType status = raw ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return rows;
        const char* state = raw ? PQresultErrorField(raw, PG_DIAG_SQLSTATE) : nullptr;
        if (state && IsConflict(state)) throw Conflict{};
        // The first line alone: the details that follow may quote a request's values.
        const char* primary = raw ? PQresultErrorField(raw, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
        std::string message = primary ? primary : PQerrorMessage(pg.get());
        message = message.substr(0, message.find('\n'));
        throw StoreError(std::string(what) + ": " + message);
    }

    std::unique_ptr<PGconn, void (*)(PGconn*)> pg;
    // From SQL text to statement name. Prepared statements belong to one session, so each
    // connection keeps its own map and a new one starts empty.
    std::unordered_map<std::string, std::string> prepared;
};

/// A writer locks each account and campaign that it reads until it commits: whatever it then writes of them
/// builds on what no other request can change meanwhile. Two uploads of one account, or two votes on one campaign,
/// so go one after the other, while those of different accounts and campaigns go side by side.
class PostgresqlTransaction final : public StoreTransaction {
public:
    // The suffix is empty for readers because PostgreSQL refuses FOR UPDATE in a read-only
    // transaction.
    PostgresqlTransaction(Connection& db, bool writes) : db(db), locked(writes ? " FOR UPDATE" : "") {}

    std::optional<Account> AccountById(std::uint32_t id) override { return AccountWhere("id = $1", id); }
    std::optional<Account> AccountByMail(std::string_view mail) override {
        return AccountWhere("mail_key = $1", Folded(mail));
    }
    std::optional<Account> AccountByName(std::string_view playerName) override {
        // `AddAccount` lets several accounts have an empty name, so a lookup by it would return an
        // arbitrary one of them.
        if (playerName.empty()) return std::nullopt;
        return AccountWhere("name_key = $1", Folded(playerName));
    }

    // Returns false and writes nothing when the id, the mail or a non-empty name is taken. Two
    // accounts without a name do not clash.
    bool AddAccount(const Account& a) override {
        // A key taken by a request that is still running makes this one wait for it, and then, taken for good,
        // stops this one, which runs again and finds it taken, as it does here a key taken before it began.
        if (db.Query("SELECT 1 FROM accounts WHERE id = $1 OR mail_key = $2 OR (name_key <> '' AND name_key = $3)",
                     a.id, Folded(a.mail), Folded(a.playerName))
                .Count() > 0)
            return false;
        db.Query(
            "INSERT INTO accounts(id, mail, mail_key, credential, reset_credential, reset_until, "
            "newsletter, player_name, name_key, clan_id, clan_tag, ban_info, grants, min_save_delay, "
            "every_enter_logins, device_id, grants_id) "
            "VALUES($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16, $17)",
            a.id, a.mail, Folded(a.mail), a.credential, a.resetCredential, a.resetUntil, int(a.newsletter),
            a.playerName, Folded(a.playerName), a.clanId, a.clanTag, a.banInfo, a.grants, a.minSaveDelay,
            a.everyEnterLogins, a.deviceId, a.grantsId);
        return true;
    }

    // Writes the whole account, found by its id, and derives both keys anew. Pass one that was
    // read in the same transaction, when its row is locked; an older copy would undo what others
    // changed since. An unknown id changes nothing and is not reported.
    void UpdateAccount(const Account& a) override {
        db.Query(
            "UPDATE accounts SET mail = $1, mail_key = $2, credential = $3, reset_credential = $4, "
            "reset_until = $5, newsletter = $6, player_name = $7, name_key = $8, clan_id = $9, clan_tag = $10, "
            "ban_info = $11, grants = $12, min_save_delay = $13, every_enter_logins = $14, device_id = $15, "
            "grants_id = $16 WHERE id = $17",
            a.mail, Folded(a.mail), a.credential, a.resetCredential, a.resetUntil, int(a.newsletter), a.playerName,
            Folded(a.playerName), a.clanId, a.clanTag, a.banInfo, a.grants, a.minSaveDelay, a.everyEnterLogins,
            a.deviceId, a.grantsId, a.id);
    }

    void DeleteAccount(std::uint32_t id) override {
        // A table's name cannot be a parameter, so it is glued in; the four fixed names make four
        // prepared statements. Failed logins are kept by mail, not by account, and stay.
        for (const char* table : {"saves", "campaigns", "scores", "used_codes"})
            db.Query(std::string("DELETE FROM ") + table + " WHERE account_id = $1", id);
        db.Query("DELETE FROM accounts WHERE id = $1", id);
    }

    LoginFailures FailuresOf(std::string_view mail) override {
        const Rows rows = db.Query("SELECT count, last_at FROM login_failures WHERE mail_key = $1", Folded(mail));
        // No row means no failures, and `SetFailures` holds to that by deleting the row when the
        // count is 0.
        if (rows.Count() == 0) return {};
        return {static_cast<int>(rows.Integer(0, 0)), rows.Integer(0, 1)};
    }
    void SetFailures(std::string_view mail, const LoginFailures& failures) override {
        if (failures.count == 0) {
            db.Query("DELETE FROM login_failures WHERE mail_key = $1", Folded(mail));
        } else {
            db.Query(
                "INSERT INTO login_failures(mail_key, count, last_at) VALUES($1, $2, $3) "
                "ON CONFLICT(mail_key) DO UPDATE SET count = excluded.count, last_at = excluded.last_at",
                Folded(mail), failures.count, failures.lastAt);
        }
    }

    // Ordered by `position`, the column that `kSaveOrder` adds, because PostgreSQL promises no
    // order of its own.
    std::vector<Save> Saves(std::uint32_t account) override {
        const Rows rows =
            db.Query("SELECT name, text, properties FROM saves WHERE account_id = $1 ORDER BY position", account);
        std::vector<Save> saves;
        saves.reserve(rows.Count());
        for (int row = 0; row < rows.Count(); ++row)
            saves.push_back({rows.Text(row, 0), rows.Blob(row, 1), SplitProperties(rows.Blob(row, 2))});
        return saves;
    }
    // A save of the same folded name is replaced and keeps its `position`: after A, B and A again,
    // `Saves` still gives A, B. Attempted inserts may leave gaps in the numbering, where only the
    // order counts.
    void PutSave(std::uint32_t account, const Save& save) override {
        db.Query(
            "INSERT INTO saves(account_id, name_key, name, text, properties) VALUES($1, $2, $3, $4, $5) "
            "ON CONFLICT(account_id, name_key) DO UPDATE SET name = excluded.name, text = excluded.text, "
            "properties = excluded.properties",
            account, Folded(save.name), save.name, Bytes{save.text}, Bytes{JoinedProperties(save.properties)});
    }
    void DeleteSave(std::uint32_t account, std::string_view name) override {
        db.Query("DELETE FROM saves WHERE account_id = $1 AND name_key = $2", account, Folded(name));
    }
    std::optional<std::string> SaveText(std::uint32_t account, std::string_view name) override {
        const Rows rows =
            db.Query("SELECT text FROM saves WHERE account_id = $1 AND name_key = $2", account, Folded(name));
        // A missing save gives `nullopt`, which differs from a save whose text is empty.
        if (rows.Count() == 0) return std::nullopt;
        return rows.Blob(0, 0);
    }

    // The `true` asks for a lock on the campaign, which `Campaigns` applies only in a writing
    // transaction.
    std::optional<Campaign> CampaignById(std::int64_t id) override {
        auto found = Campaigns("c.id = $1", true, id);
        return found.empty() ? std::nullopt : std::optional(std::move(found.front()));
    }
    std::optional<Campaign> CampaignOfSave(std::uint32_t account, std::string_view saveName) override {
        auto found = Campaigns("c.account_id = $1 AND c.save_key = $2", true, account, Folded(saveName));
        return found.empty() ? std::nullopt : std::optional(std::move(found.front()));
    }
    // Takes no locks even for a writer, which would otherwise hold up votes on each listed
    // campaign. Their counts may thus change before the commit; to update one, read it again with
    // `CampaignById`.
    std::vector<Campaign> ListedCampaigns() override { return Campaigns("c.listed = 1", false); }

    bool AddCampaign(const Campaign& c) override {
        // A campaign that already has the id is left as it is.
        if (db.Query("SELECT 1 FROM campaigns WHERE id = $1", c.id).Count() > 0) return false;
        db.Query(
            "INSERT INTO campaigns(id, account_id, save_key, save_name, title, author_difficulty, "
            "missions, nation, listed, published, rating_count, rating_sum, difficulty_count, "
            "difficulty_sum, games, finished) "
            "VALUES($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16)",
            c.id, c.accountId, Folded(c.saveName), c.saveName, c.title, c.authorDifficulty, c.missions, c.nation,
            int(c.listed), c.published, c.ratingCount, c.ratingSum, c.difficultyCount, c.difficultySum, c.games,
            c.finished);
        return true;
    }
    // `account_id` and `save_key` are not written: a campaign stays tied to the account and the
    // save it was added for, and `CampaignOfSave` goes on finding it by that key.
    void UpdateCampaign(const Campaign& c) override {
        db.Query(
            "UPDATE campaigns SET save_name = $1, title = $2, author_difficulty = $3, missions = $4, "
            "nation = $5, listed = $6, published = $7, rating_count = $8, rating_sum = $9, "
            "difficulty_count = $10, difficulty_sum = $11, games = $12, finished = $13 WHERE id = $14",
            c.saveName, c.title, c.authorDifficulty, c.missions, c.nation, int(c.listed), c.published, c.ratingCount,
            c.ratingSum, c.difficultyCount, c.difficultySum, c.games, c.finished, c.id);
    }
    void DeleteCampaign(std::int64_t id) override { db.Query("DELETE FROM campaigns WHERE id = $1", id); }

    std::optional<std::string> CodeProduct(std::string_view code) override {
        const Rows rows = db.Query("SELECT product FROM codes WHERE code_key = $1", Folded(code));
        if (rows.Count() == 0) return std::nullopt;
        return rows.Text(0, 0);
    }
    // Adding a known code again replaces its product.
    void AddCode(std::string_view code, std::string_view product) override {
        db.Query(
            "INSERT INTO codes(code_key, product) VALUES($1, $2) "
            "ON CONFLICT(code_key) DO UPDATE SET product = excluded.product",
            Folded(code), product);
    }
    // The insert itself is the test: it changes one row the first time and none when the use is
    // already recorded. Of two requests at once, the second waits for the first to finish, so both
    // cannot be told true, as they could be after a separate look.
    bool UseCode(std::string_view code, std::uint32_t account) override {
        return db.Query("INSERT INTO used_codes(code_key, account_id) VALUES($1, $2) ON CONFLICT DO NOTHING",
                        Folded(code), account)
                   .Changed() == 1;
    }

    // The database does the adding: 10 points in 1 game, then 5 in 2, make 15 in 3. `first_at`
    // keeps the time of the first score of the day.
    void AddScore(std::int64_t day, std::uint32_t account, int points, int games, std::int64_t at) override {
        db.Query(
            "INSERT INTO scores(day, account_id, points, games, first_at) VALUES($1, $2, $3, $4, $5) "
            "ON CONFLICT(day, account_id) DO UPDATE SET points = scores.points + excluded.points, "
            "games = scores.games + excluded.games",
            day, account, points, games, at);
    }
    // In order of first score, not of points, with the account id settling equal times. The left
    // join keeps a score whose account has no row, under an empty name.
    std::vector<Score> Scores(std::int64_t day) override {
        const Rows rows = db.Query(
            "SELECT s.account_id, coalesce(a.player_name, ''), s.points, s.games, s.first_at FROM scores s "
            "LEFT JOIN accounts a ON a.id = s.account_id WHERE s.day = $1 ORDER BY s.first_at, s.account_id",
            day);
        std::vector<Score> scores;
        scores.reserve(rows.Count());
        for (int row = 0; row < rows.Count(); ++row) {
            scores.push_back({static_cast<std::uint32_t>(rows.Integer(row, 0)), rows.Text(row, 1),
                              static_cast<int>(rows.Integer(row, 2)), static_cast<int>(rows.Integer(row, 3)),
                              rows.Integer(row, 4)});
        }
        return scores;
    }

    std::optional<std::uint64_t> ListSeed(std::string_view client) override {
        const Rows rows = db.Query("SELECT seed FROM list_seeds WHERE client = $1", client);
        if (rows.Count() == 0) return std::nullopt;
        // Seeds are stored as signed numbers, since bigint has no unsigned form. The largest
        // 64-bit seed is kept as -1, and this cast restores it bit for bit.
        return static_cast<std::uint64_t>(rows.Integer(0, 0));
    }
    void SetListSeed(std::string_view client, std::uint64_t seed, std::int64_t at) override {
        db.Query(
            "INSERT INTO list_seeds(client, seed, at) VALUES($1, $2, $3) "
            "ON CONFLICT(client) DO UPDATE SET seed = excluded.seed, at = excluded.at",
            client, static_cast<std::int64_t>(seed), at);
        // Seeds of clients that stopped paging a day ago are of no more use.
        db.Query("DELETE FROM list_seeds WHERE at < $1", at - 86400);
    }

    std::optional<std::string> Setting(std::string_view key) override {
        const Rows rows = db.Query("SELECT value FROM settings WHERE key = $1", key);
        if (rows.Count() == 0) return std::nullopt;
        return rows.Text(0, 0);
    }
    void SetSetting(std::string_view key, std::string_view value) override {
        db.Query(
            "INSERT INTO settings(key, value) VALUES($1, $2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
            key, value);
    }

private:
    // `condition` is a fixed piece of SQL with $1 in it, and the lock clause must come last.
    // Readers and writers so get different texts and separate prepared statements.
    template <typename Value>
    std::optional<Account> AccountWhere(const char* condition, const Value& value) {
        return ReadAccount(
            db.Query(std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE " + condition + locked, value));
    }

    static std::optional<Account> ReadAccount(const Rows& q) {
        if (q.Count() == 0) return std::nullopt;
        return AccountOf(Row{q, 0});
    }

    template <typename... Values>
    std::vector<Campaign> Campaigns(std::string_view condition, bool lock, const Values&... values) {
        // The lock names `c` alone: PostgreSQL refuses to lock the optional side of an outer join,
        // so a bare FOR UPDATE would fail here. The account, joined in for its columns, is not
        // locked.
        const Rows q = db.Query(std::string("SELECT ") + kCampaignColumns +
                                    " FROM campaigns c LEFT JOIN accounts a ON a.id = c.account_id WHERE " +
                                    std::string(condition) + " ORDER BY c.published, c.id" +
                                    (lock && !locked.empty() ? " FOR UPDATE OF c" : ""),
                                values...);
        std::vector<Campaign> campaigns;
        campaigns.reserve(q.Count());
        for (int r = 0; r < q.Count(); ++r) campaigns.push_back(CampaignOf(Row{q, r}));
        return campaigns;
    }

    // Borrowed from `Run`, so a transaction must not be kept beyond the call of the work.
    Connection& db;
    const std::string locked;
};

class PostgresqlStore final : public Store {
public:
    explicit PostgresqlStore(std::string address) : address(std::move(address)) {
        // `this->` matters: the parameter of the same name has just been moved from. Connecting
        // here makes an unreachable database fail at the start rather than at the first request.
        auto db = std::make_unique<Connection>(this->address);
        db->Execute("BEGIN");
        // Held until COMMIT, so a second server waits here and then finds the tables and columns
        // made. PostgreSQL can roll back schema changes too, so a start that breaks off leaves
        // nothing half done.
        db->Execute(kSchemaLock);
        db->Execute(Schema("bigint", "bytea").c_str());
        // Brings tables made before these columns existed up to date; where a column is there, the
        // statement does nothing.
        for (const auto& [table, column, type] : kLaterColumns) {
            db->Execute(
                (std::string("ALTER TABLE ") + table + " ADD COLUMN IF NOT EXISTS " + column + " " + type).c_str());
        }
        db->Execute(kSaveOrder);
        db->Execute("COMMIT");
        idle.push_back(std::move(db));
    }

    // The work may be called up to `kAttempts` times, so it should start afresh at each call and
    // leave effects outside the database until `Run` has returned. An exception of its own undoes
    // its writes and reaches the caller.
    void Run(Access access, const std::function<void(StoreTransaction&)>& work) override {
        std::unique_ptr<Connection> db = Take();
        // Moves the connection away, so each path calls it once, last, and does not touch `db`
        // afterwards.
        const auto giveBack = [&] { Give(std::move(db)); };
        // A reader sees one moment of the database throughout. Writers lock what they read (see
        // `PostgresqlTransaction`); one that the database stops, at a deadlock or a key taken meanwhile, runs again.
        const char* begin = access == Access::write ? "BEGIN ISOLATION LEVEL READ COMMITTED"
                                                    : "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY";
        for (int attempt = 1;; ++attempt) {
            try {
                db->Execute(begin);
                PostgresqlTransaction transaction(*db, access == Access::write);
                work(transaction);
                // Inside the `try` because a commit can be stopped as well as a statement.
                db->Execute("COMMIT");
                return giveBack();
            } catch (const Conflict&) {
                // Before the wait, so that the locks are free while this request sleeps.
                Rollback(*db);
                // The last attempt gives up without a wait. Earlier ones sleep for a time that may
                // grow: below 500 microseconds after the first, below 9500 after the nineteenth.
                if (attempt == kAttempts) {
                    giveBack();
                    throw StoreError("the database stayed too busy to finish the request");
                }
                // Apart by a random moment, so that the two do not meet again.
                std::this_thread::sleep_for(std::chrono::microseconds(RandomNumber() % (500 * attempt)));
            } catch (...) {
                Rollback(*db);
                giveBack();
                throw;
            }
        }
    }

private:
    // Failures are swallowed so that the exception being handled is the one that counts. With a
    // lost connection there is nothing to send: the server ends the transaction by itself.
    static void Rollback(Connection& db) {
        if (!db.Healthy()) return;
        try {
            db.Execute("ROLLBACK");
        } catch (const StoreError&) {
        } catch (const Conflict&) {
        }
    }

    // The lock covers only the list; connecting happens after it is released, so a slow connect
    // does not hold up requests that could use an idle connection. There come to be as many
    // connections as calls of `Run` overlap.
    std::unique_ptr<Connection> Take() {
        {
            const std::scoped_lock lock(mutex);
            if (!idle.empty()) {
                std::unique_ptr<Connection> db = std::move(idle.back());
                idle.pop_back();
                return db;
            }
        }
        return std::make_unique<Connection>(address);
    }

    // Comes after COMMIT or a rollback, since the next taker opens a transaction of its own on the
    // connection.
    void Give(std::unique_ptr<Connection> db) {
        // A connection that the database dropped is let go; the next request opens a new one.
        if (!db || !db->Healthy()) return;
        const std::scoped_lock lock(mutex);
        idle.push_back(std::move(db));
    }

    // Not changed after construction, so `Take` reads it without the lock; `mutex` guards `idle`
    // alone.
    std::string address;
    std::mutex mutex;
    std::vector<std::unique_ptr<Connection>> idle;
};

}  // namespace

// The two URL schemes that libpq knows, in lower case. Its other form, `host=... dbname=...`, is
// not recognised here.
bool IsPostgresqlUrl(std::string_view database) {
    return database.starts_with("postgresql://") || database.starts_with("postgres://");
}

// Connects and prepares the tables before it returns, and throws `StoreError` when the database
// cannot be reached.
std::unique_ptr<Store> OpenPostgresqlStore(const std::string& connection) {
    return std::make_unique<PostgresqlStore>(connection);
}

}  // namespace dovrask::server
