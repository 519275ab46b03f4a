/*
 * Keeps the server's data in one SQLite file. SqliteStore::Run takes a connection from a pool,
 * begins a transaction on it, passes the caller a SqliteTransaction and commits, or rolls back if
 * the caller's work throws. SqliteTransaction turns each store operation into a few Statement
 * objects, which prepare, bind, step and finalize. Names, addresses and codes are looked up by a
 * folded key kept beside or instead of the original spelling. Writers take turns on a mutex, while
 * readers run alongside on connections of their own.
 */
#include "sqlite_store.h"

#include <mutex>

#include <sqlite3.h>

#include "codec.h"
#include "tables.h"

namespace dovrask::server {
namespace {

// Reads the connection's last error, so call it before anything else runs on that connection.
[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
    throw StoreError(std::string(what) + ": " + sqlite3_errmsg(db));
}

/// A blob, so that a save's bytes come back as they went in.
struct Bytes {
    // Only a view, but BindOne has SQLite copy the bytes, so it need not outlive the call.
    std::string_view bytes;
};

/// One prepared statement, its values bound in order.
class Statement {
public:
    // A throw here skips the destructor, which loses nothing: SQLite leaves the pointer null when
    // preparing fails.
    Statement(sqlite3* db, const std::string& sql) : db(db) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) Fail(db, "prepare");
    }
    // Also ends a statement with rows unread, as after a lookup that reads just one. An
    // unfinalized statement would keep `sqlite3_close` from closing the connection.
    ~Statement() { sqlite3_finalize(statement); }
    // A copy would finalize the same statement twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    template <typename... Values>
    Statement& Bind(const Values&... values) {
        // SQLite numbers parameters from 1, hence the increment before use. The fold runs left to
        // right, so the arguments must follow the order of the question marks.
        int index = 0;
        (BindOne(++index, values), ...);
        return *this;
    }

    /// True while a row is there to read.
    bool Step() {
        // Any result but a row or the end throws, including a lock that stayed busy past the
        // timeout. Callers stop at the first false, as a further step would start the statement
        // over.
        const int result = sqlite3_step(statement);
        if (result == SQLITE_ROW) return true;
        if (result != SQLITE_DONE) Fail(db, "step");
        return false;
    }
    void Run() {
        while (Step()) {
        }
    }

    std::int64_t Integer(int column) const { return sqlite3_column_int64(statement, column); }
    double Real(int column) const { return sqlite3_column_double(statement, column); }
    // Reads by pointer and length, so zero bytes inside a save survive. The pointer is null for
    // NULL and for an empty blob, and both give an empty string.
    std::string Text(int column) const {
        const void* bytes = sqlite3_column_blob(statement, column);
        return bytes ? std::string(static_cast<const char*>(bytes), sqlite3_column_bytes(statement, column)) : "";
    }

private:
    void BindOne(int index, std::string_view text) {
        // SQLITE_TRANSIENT makes SQLite copy the text during the call, so temporaries such as a
        // folded key can be passed.
        sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void BindOne(int index, const std::string& text) { BindOne(index, std::string_view(text)); }
    void BindOne(int index, const char* text) { BindOne(index, std::string_view(text)); }
    void BindOne(int index, Bytes blob) {
        sqlite3_bind_blob(statement, index, blob.bytes.data(), static_cast<int>(blob.bytes.size()), SQLITE_TRANSIENT);
    }
    void BindOne(int index, double number) { sqlite3_bind_double(statement, index, number); }
    // Takes bool and each width of integer as an exact match, so none passes through double, which
    // would lose digits above 2^53.
    template <std::integral Number>
    void BindOne(int index, Number number) {
        sqlite3_bind_int64(statement, index, static_cast<std::int64_t>(number));
    }

    sqlite3* db;
    sqlite3_stmt* statement = nullptr;
};

// The operations of one transaction, on a connection that SqliteStore::Run has already begun one
// on. It neither commits nor owns the connection, so it must not be kept after the work returns.
// The helpers that build rows read columns by position, so kAccountColumns and kCampaignColumns
// must stay in step with AccountOf and CampaignOf.
class SqliteTransaction final : public StoreTransaction {
public:
    explicit SqliteTransaction(sqlite3* db) : db(db) {}

    std::optional<Account> AccountById(std::uint32_t id) override {
        return ReadAccount(Query(std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE id = ?", id));
    }
    std::optional<Account> AccountByMail(std::string_view mail) override {
        return ReadAccount(
            Query(std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE mail_key = ?", Folded(mail)));
    }
    std::optional<Account> AccountByName(std::string_view playerName) override {
        // Accounts without a name share the empty key, so a lookup would return an arbitrary one
        // of them.
        if (playerName.empty()) return std::nullopt;
        return ReadAccount(
            Query(std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE name_key = ?", Folded(playerName)));
    }

    bool AddAccount(const Account& a) override {
        // The test on `name_key <> ''` lets many accounts go without a name. The check and the
        // insert need a write transaction, in which no other writer can add a clashing row between
        // them.
        Statement taken(db, "SELECT 1 FROM accounts WHERE id = ? OR mail_key = ? OR (name_key <> '' AND name_key = ?)");
        if (taken.Bind(a.id, Folded(a.mail), Folded(a.playerName)).Step()) return false;
        Statement(db,
                  "INSERT INTO accounts(id, mail, mail_key, credential, reset_credential, reset_until, newsletter, "
                  "player_name, name_key, clan_id, clan_tag, ban_info, grants, min_save_delay, every_enter_logins, "
                  "device_id, grants_id) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .Bind(a.id, a.mail, Folded(a.mail), a.credential, a.resetCredential, a.resetUntil, int(a.newsletter),
                  a.playerName, Folded(a.playerName), a.clanId, a.clanTag, a.banInfo, a.grants, a.minSaveDelay,
                  a.everyEnterLogins, a.deviceId, a.grantsId)
            .Run();
        return true;
    }

    // Writes all columns but the id, so pass an account that was read whole and then changed; a
    // field left at its default overwrites the stored one. An unknown id changes nothing.
    void UpdateAccount(const Account& a) override {
        Statement(db,
                  "UPDATE accounts SET mail = ?, mail_key = ?, credential = ?, reset_credential = ?, reset_until = ?, "
                  "newsletter = ?, player_name = ?, name_key = ?, clan_id = ?, clan_tag = ?, ban_info = ?, "
                  "grants = ?, min_save_delay = ?, every_enter_logins = ?, device_id = ?, grants_id = ? WHERE id = ?")
            .Bind(a.mail, Folded(a.mail), a.credential, a.resetCredential, a.resetUntil, int(a.newsletter),
                  a.playerName, Folded(a.playerName), a.clanId, a.clanTag, a.banInfo, a.grants, a.minSaveDelay,
                  a.everyEnterLogins, a.deviceId, a.grantsId, a.id)
            .Run();
    }

    void DeleteAccount(std::uint32_t id) override {
        // Foreign keys are switched off in Connect, so nothing cascades: a new table with an
        // `account_id` has to be added to this list.
        for (const char* table : {"saves", "campaigns", "scores", "used_codes"}) {
            Statement(db, std::string("DELETE FROM ") + table + " WHERE account_id = ?").Bind(id).Run();
        }
        Statement(db, "DELETE FROM accounts WHERE id = ?").Bind(id).Run();
    }

    LoginFailures FailuresOf(std::string_view mail) override {
        Statement query(db, "SELECT count, last_at FROM login_failures WHERE mail_key = ?");
        // No row means no failures, which is why SetFailures deletes the row at a count of 0
        // instead of storing it.
        if (!query.Bind(Folded(mail)).Step()) return {};
        return {static_cast<int>(query.Integer(0)), query.Integer(1)};
    }
    void SetFailures(std::string_view mail, const LoginFailures& failures) override {
        if (failures.count == 0) {
            Statement(db, "DELETE FROM login_failures WHERE mail_key = ?").Bind(Folded(mail)).Run();
        } else {
            Statement(db, "INSERT OR REPLACE INTO login_failures(mail_key, count, last_at) VALUES(?, ?, ?)")
                .Bind(Folded(mail), failures.count, failures.lastAt)
                .Run();
        }
    }

    std::vector<Save> Saves(std::uint32_t account) override {
        // Row order is the order in which the saves were first stored.
        Statement query(db, "SELECT name, text, properties FROM saves WHERE account_id = ? ORDER BY rowid");
        query.Bind(account);
        std::vector<Save> saves;
        while (query.Step()) saves.push_back({query.Text(0), query.Text(1), SplitProperties(query.Text(2))});
        return saves;
    }
    // The upsert changes the row in place and so keeps its place in the list that Saves returns;
    // INSERT OR REPLACE would delete the row and put a new one at the end. The text is bound as a
    // blob.
    void PutSave(std::uint32_t account, const Save& save) override {
        Statement(db,
                  "INSERT INTO saves(account_id, name_key, name, text, properties) VALUES(?, ?, ?, ?, ?) "
                  "ON CONFLICT(account_id, name_key) DO UPDATE SET name = excluded.name, text = excluded.text, "
                  "properties = excluded.properties")
            .Bind(account, Folded(save.name), save.name, Bytes{save.text}, JoinedProperties(save.properties))
            .Run();
    }
    void DeleteSave(std::uint32_t account, std::string_view name) override {
        Statement(db, "DELETE FROM saves WHERE account_id = ? AND name_key = ?").Bind(account, Folded(name)).Run();
    }
    std::optional<std::string> SaveText(std::uint32_t account, std::string_view name) override {
        Statement query(db, "SELECT text FROM saves WHERE account_id = ? AND name_key = ?");
        // No such save gives nullopt, while a save with an empty text gives an empty string.
        if (!query.Bind(account, Folded(name)).Step()) return std::nullopt;
        return query.Text(0);
    }

    std::optional<Campaign> CampaignById(std::int64_t id) override {
        auto found = Campaigns("c.id = ?", id);
        return found.empty() ? std::nullopt : std::optional(std::move(found.front()));
    }
    std::optional<Campaign> CampaignOfSave(std::uint32_t account, std::string_view saveName) override {
        // The key is folded as AddCampaign folds it, so the spelling of the save's name need not
        // match.
        auto found = Campaigns("c.account_id = ? AND c.save_key = ?", account, Folded(saveName));
        return found.empty() ? std::nullopt : std::optional(std::move(found.front()));
    }
    std::vector<Campaign> ListedCampaigns() override { return Campaigns("c.listed = 1"); }

    bool AddCampaign(const Campaign& c) override {
        // Only the id is checked here. LoadSeed asks CampaignOfSave beforehand whether the save
        // already has a campaign.
        if (Statement(db, "SELECT 1 FROM campaigns WHERE id = ?").Bind(c.id).Step()) return false;
        Statement(db,
                  "INSERT INTO campaigns(id, account_id, save_key, save_name, title, author_difficulty, missions, "
                  "nation, listed, published, rating_count, rating_sum, difficulty_count, difficulty_sum, games, "
                  "finished) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .Bind(c.id, c.accountId, Folded(c.saveName), c.saveName, c.title, c.authorDifficulty, c.missions, c.nation,
                  int(c.listed), c.published, c.ratingCount, c.ratingSum, c.difficultyCount, c.difficultySum, c.games,
                  c.finished)
            .Run();
        return true;
    }
    // The owner and `save_key` are not written, so a campaign stays tied to its save; a changed
    // `saveName` should fold to the same key, or CampaignOfSave goes on finding it by the old one.
    void UpdateCampaign(const Campaign& c) override {
        Statement(db,
                  "UPDATE campaigns SET save_name = ?, title = ?, author_difficulty = ?, missions = ?, nation = ?, "
                  "listed = ?, published = ?, rating_count = ?, rating_sum = ?, difficulty_count = ?, "
                  "difficulty_sum = ?, games = ?, finished = ? WHERE id = ?")
            .Bind(c.saveName, c.title, c.authorDifficulty, c.missions, c.nation, int(c.listed), c.published,
                  c.ratingCount, c.ratingSum, c.difficultyCount, c.difficultySum, c.games, c.finished, c.id)
            .Run();
    }
    void DeleteCampaign(std::int64_t id) override {
        Statement(db, "DELETE FROM campaigns WHERE id = ?").Bind(id).Run();
    }

    std::optional<std::string> CodeProduct(std::string_view code) override {
        Statement query(db, "SELECT product FROM codes WHERE code_key = ?");
        if (!query.Bind(Folded(code)).Step()) return std::nullopt;
        return query.Text(0);
    }
    void AddCode(std::string_view code, std::string_view product) override {
        // Adding a code again replaces its product.
        Statement(db, "INSERT OR REPLACE INTO codes(code_key, product) VALUES(?, ?)").Bind(Folded(code), product).Run();
    }
    bool UseCode(std::string_view code, std::uint32_t account) override {
        Statement(db, "INSERT OR IGNORE INTO used_codes(code_key, account_id) VALUES(?, ?)")
            .Bind(Folded(code), account)
            .Run();
        // An insert that meets an existing key is skipped and counts as 0 changes, so an account's
        // first use gives true and a repeat gives false. The count belongs to the latest insert,
        // update or delete on the connection, so read it before running another. Whether the code
        // exists is CodeProduct's question.
        return sqlite3_changes(db) == 1;
    }

    void AddScore(std::int64_t day, std::uint32_t account, int points, int games, std::int64_t at) override {
        // Later games add to the day's row: 100 points from 1 game, then 50 from 1, give 150 from
        // 2. `first_at` is left out of the update and keeps the time of the first.
        Statement(db,
                  "INSERT INTO scores(day, account_id, points, games, first_at) VALUES(?, ?, ?, ?, ?) "
                  "ON CONFLICT(day, account_id) DO UPDATE SET points = points + excluded.points, "
                  "games = games + excluded.games")
            .Bind(day, account, points, games, at)
            .Run();
    }
    std::vector<Score> Scores(std::int64_t day) override {
        // The left join keeps a score whose account is gone, with an empty name. The rows come in
        // no set order, so a caller that ranks them must sort.
        Statement query(db,
                        "SELECT s.account_id, coalesce(a.player_name, ''), s.points, s.games, s.first_at FROM scores s "
                        "LEFT JOIN accounts a ON a.id = s.account_id WHERE s.day = ?");
        query.Bind(day);
        std::vector<Score> scores;
        while (query.Step()) {
            scores.push_back({static_cast<std::uint32_t>(query.Integer(0)), query.Text(1),
                              static_cast<int>(query.Integer(2)), static_cast<int>(query.Integer(3)),
                              query.Integer(4)});
        }
        return scores;
    }

    std::optional<std::uint64_t> ListSeed(std::string_view client) override {
        Statement query(db, "SELECT seed FROM list_seeds WHERE client = ?");
        if (!query.Bind(client).Step()) return std::nullopt;
        // SQLite integers are signed, so the seed is stored by its bits: 2^64 - 1 goes in as -1
        // and comes back unchanged through this cast.
        return static_cast<std::uint64_t>(query.Integer(0));
    }
    void SetListSeed(std::string_view client, std::uint64_t seed, std::int64_t at) override {
        Statement(db, "INSERT OR REPLACE INTO list_seeds(client, seed, at) VALUES(?, ?, ?)")
            .Bind(client, static_cast<std::int64_t>(seed), at)
            .Run();
        // Seeds of clients that stopped paging a day ago are of no more use.
        Statement(db, "DELETE FROM list_seeds WHERE at < ?").Bind(at - 86400).Run();
    }

    std::optional<std::string> Setting(std::string_view key) override {
        Statement query(db, "SELECT value FROM settings WHERE key = ?");
        if (!query.Bind(key).Step()) return std::nullopt;
        return query.Text(0);
    }
    void SetSetting(std::string_view key, std::string_view value) override {
        Statement(db, "INSERT OR REPLACE INTO settings(key, value) VALUES(?, ?)").Bind(key, value).Run();
    }

private:
    template <typename... Values>
    std::unique_ptr<Statement> Query(const std::string& sql, const Values&... values) {
        // On the heap because a Statement can be neither copied nor moved, and this one is bound
        // before it is returned.
        auto statement = std::make_unique<Statement>(db, sql);
        statement->Bind(values...);
        return statement;
    }

    // Reads the first row only, as its callers look up by id, address or name.
    static std::optional<Account> ReadAccount(const std::unique_ptr<Statement>& q) {
        if (!q->Step()) return std::nullopt;
        return AccountOf(*q);
    }

    template <typename... Values>
    std::vector<Campaign> Campaigns(std::string_view condition, const Values&... values) {
        // The condition becomes part of the SQL, so it must be fixed text from this class, with
        // outside values bound through question marks. It names columns through `c`, as the joined
        // accounts table has an `id` too. Campaigns come oldest first, those published at the same
        // time by id.
        auto q = Query(std::string("SELECT ") + kCampaignColumns +
                           " FROM campaigns c LEFT JOIN accounts a ON a.id = c.account_id WHERE " +
                           std::string(condition) + " ORDER BY c.published, c.id",
                       values...);
        std::vector<Campaign> campaigns;
        while (q->Step()) campaigns.push_back(CampaignOf(*q));
        return campaigns;
    }

    sqlite3* db;
};

// Hands each transaction a connection of its own. The pool opens one more whenever none is idle
// and closes none before the destructor, so it grows to the most transactions that ever ran at
// once.
class SqliteStore final : public Store {
public:
    explicit SqliteStore(std::filesystem::path file) : file(std::move(file)) {
        sqlite3* db = Connect();
        // A table's own id is the row's number, as SQLite makes it only of an "INTEGER PRIMARY KEY".
        Execute(db, Schema("INTEGER", "BLOB").c_str());
        // Brings a file with older tables up to date. Columns already there are skipped, because
        // SQLite refuses to add one twice; names cannot be bound in ALTER TABLE, so they are
        // joined in from the constant list.
        for (const auto& [table, column, type] : kLaterColumns) {
            Statement known(db, "SELECT 1 FROM pragma_table_info(?) WHERE name = ?");
            if (known.Bind(table, column).Step()) continue;
            Execute(db, (std::string("ALTER TABLE ") + table + " ADD COLUMN " + column + " " + type).c_str());
        }
        idle.push_back(db);
    }

    ~SqliteStore() override {
        // Only idle connections are closed, so no Run may still be under way.
        for (sqlite3* db : idle) sqlite3_close(db);
    }

    // Calls `work` once, without retrying. Work in a write transaction must not start another
    // write on the same store: it would wait for `writer`, which its own thread holds. A nested
    // read gets a different connection and does not see the uncommitted changes.
    void Run(Access access, const std::function<void(StoreTransaction&)>& work) override {
        // Writers queue here in turn, rather than each polling for the file's lock with ever longer sleeps.
        std::unique_lock<std::mutex> turn(writer, std::defer_lock);
        if (access == Access::write) turn.lock();
        sqlite3* db = Take();
        // Returns the connection on each way out, a failed BEGIN included. Declared after `turn`,
        // it is destroyed first, so the connection is back in the pool before the next writer goes
        // on.
        const std::unique_ptr<sqlite3, std::function<void(sqlite3*)>> giveBack(db, [this](sqlite3* db) { Give(db); });
        // A writer takes the lock at once, so that two of them never meet halfway.
        Execute(db, access == Access::write ? "BEGIN IMMEDIATE" : "BEGIN");
        try {
            SqliteTransaction transaction(db);
            work(transaction);
        } catch (...) {
            // The result is ignored so that the exception from the work is the one that reaches
            // the caller.
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            // Copied before the rollback, which would replace the message. The rollback is needed
            // because a failed commit can leave the transaction open, and BEGIN would then fail
            // for the next user of this connection.
            const std::string message = sqlite3_errmsg(db);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw StoreError("commit: " + message);
        }
    }

private:
    static void Execute(sqlite3* db, const char* sql) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(db, sql);
    }

    sqlite3* Connect() const {
        sqlite3* db = nullptr;
        // NOMUTEX drops SQLite's own lock on the connection, so one thread at a time may use it;
        // Take ensures this by removing a connection from the pool while it is out.
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            // A failed open usually still yields a handle, which holds the message and has to be
            // closed. It is null only when there was no memory for it, and closing null does
            // nothing.
            const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
            sqlite3_close(db);
            throw StoreError("cannot open " + file.string() + ": " + message);
        }
        // Waits up to 10 seconds for a lock held elsewhere, such as by another process with the
        // same file, since `writer` orders only the writers of this store.
        sqlite3_busy_timeout(db, 10000);
        // A killed server loses nothing committed: the log is written before each commit returns. Only a machine
        // that loses power may lose the last commits, never the database.
        Execute(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = OFF");
        return db;
    }

    sqlite3* Take() {
        {
            const std::scoped_lock lock(mutex);
            if (!idle.empty()) {
                sqlite3* db = idle.back();
                idle.pop_back();
                return db;
            }
        }
        // Opened after the lock is released, so a slow open does not hold up others that take or
        // return connections.
        return Connect();
    }

    void Give(sqlite3* db) {
        const std::scoped_lock lock(mutex);
        idle.push_back(db);
    }

    std::filesystem::path file;
    // `mutex` guards `idle` and is held only inside Take and Give. `writer` is held for a whole
    // write transaction and is taken first, so the two cannot deadlock.
    std::mutex mutex, writer;
    std::vector<sqlite3*> idle;
};

}  // namespace

// The setting must come before SQLite is first used in the process, as SQLite rejects it
// afterwards. The static runs it once, even when several threads open stores, and a refusal is
// ignored because it costs only speed.
std::unique_ptr<Store> OpenSqliteStore(const std::filesystem::path& file) {
    // SQLite counts its memory under one lock of the whole process, which every request's threads then queue for.
    // Before its first use, it can be told not to.
    static const bool counting = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) != SQLITE_OK;
    (void)counting;
    return std::make_unique<SqliteStore>(file);
}

}  // namespace dovrask::server
