/*
 * Keeps all preferences in a map in memory and saves them as a whole to an SQLite file, then to a
 * second file as a copy. Setters only mark the map as `changed`; `Flush` writes it at once,
 * `FlushBehind` on another thread from a copy of the map. Both end in `Settled`, which logs,
 * records the fault and tells the watcher on the caller's thread. `Open` reads both files, prefers
 * the store to its copy, and writes them again if they differ.
 */
#include "engine/platform/preferences.h"

#include <cerrno>
#include <future>
#include <map>
#include <optional>
#include <variant>

#include <sqlite3.h>

#include "engine/core/log.h"

namespace dovrask {
namespace {

namespace fs = std::filesystem;

using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

constexpr const char* kStoreFile = "store.db";
constexpr const char* kCopyFile = "store.copy.db";

/// One SQLite file with one table, read and written whole.
class Database {
public:
    Database(const fs::path& file, int flags) { sqlite3_open_v2(file.c_str(), &connection, flags, nullptr); }
    // Statements must be finalized by now, or SQLite refuses to close. They are locals of the
    // methods, so they are.
    ~Database() { sqlite3_close(connection); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Gives nothing unless the whole file could be read. Without an `entries` table, `Prepare`
    // leaves a null statement, stepping it is an error, and the file counts as damaged too.
    std::optional<Values> ReadAll() {
        const Statement check = Prepare("PRAGMA integrity_check");
        if (sqlite3_step(check.get()) != SQLITE_ROW || Text(check, 0) != "ok") return std::nullopt;

        const Statement rows = Prepare("SELECT key, value FROM entries");
        Values values;
        int step;
        while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) values.emplace(Text(rows, 0), ValueIn(rows, 1));
        return step == SQLITE_DONE ? std::optional(std::move(values)) : std::nullopt;
    }

    /// A transaction that is not committed is rolled back when the file is closed or next opened.
    bool WriteAll(const Values& values) {
        // The `value` column has no type, so SQLite keeps each value as it was bound, and
        // `ValueIn` can tell 2 from 2.0. Deleting all rows first also removes keys that are no
        // longer in the map.
        if (!Execute("BEGIN; CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY, value); DELETE FROM entries"))
            return false;
        const Statement insert = Prepare("INSERT INTO entries VALUES (?, ?)");
        for (const auto& [key, value] : values) {
            Bind(insert.get(), 1, key);
            std::visit([&](const auto& typed) { Bind(insert.get(), 2, typed); }, value);
            if (sqlite3_step(insert.get()) != SQLITE_DONE) return false;
            // A statement must be reset before it can be bound and run again.
            sqlite3_reset(insert.get());
        }
        return Execute("COMMIT");
    }

    const char* Problem() const { return sqlite3_errmsg(connection); }

    /// The system's reason comes first: a write beyond the size that a file may have is a full disk too.
    Preferences::Fault Fault() const {
        switch (sqlite3_system_errno(connection)) {
            case ENOSPC:
            case EFBIG:
            case EDQUOT: return Preferences::Fault::diskFull;
            case EROFS:
            case EACCES:
            case EPERM: return Preferences::Fault::readOnly;
            default: break;
        }
        // The low byte of an extended code is its primary code: 1544, a read-only directory, gives
        // 8, `SQLITE_READONLY`.
        switch (sqlite3_errcode(connection) & 0xff) {
            case SQLITE_READONLY:
            case SQLITE_PERM: return Preferences::Fault::readOnly;
            case SQLITE_FULL: return Preferences::Fault::diskFull;
            case SQLITE_CANTOPEN: return Preferences::Fault::cannotOpen;
            default: return Preferences::Fault::other;
        }
    }

private:
    using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

    bool Execute(const char* sql) { return sqlite3_exec(connection, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    Statement Prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr);
        return {statement, sqlite3_finalize};
    }

    static void Bind(sqlite3_stmt* to, int index, int value) { sqlite3_bind_int(to, index, value); }
    static void Bind(sqlite3_stmt* to, int index, float value) {
        sqlite3_bind_double(to, index, static_cast<double>(value));
    }
    static void Bind(sqlite3_stmt* to, int index, const std::string& value) {
        // `SQLITE_STATIC` makes no copy of the text, so the string must live until the statement
        // has run. It does, as it belongs to the map being written.
        sqlite3_bind_text(to, index, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    }

    static std::string Text(const Statement& row, int column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row.get(), column));
        // The length is taken from SQLite, so text with zero bytes in it stays whole.
        return text ? std::string(text, sqlite3_column_bytes(row.get(), column)) : "";
    }

    static Value ValueIn(const Statement& row, int column) {
        switch (sqlite3_column_type(row.get(), column)) {
            case SQLITE_INTEGER: return sqlite3_column_int(row.get(), column);
            case SQLITE_FLOAT: return static_cast<float>(sqlite3_column_double(row.get(), column));
            default: return Text(row, column);
        }
    }

    sqlite3* connection = nullptr;
};

// Never destroyed: hooks may write until the very end.
Values& values = *new Values;
fs::path storeFolder;
// Whether the map holds changes that no write has taken up. It is cleared when a write begins and
// set again if that fails.
bool changed = false;
Preferences::Fault lastFault = Preferences::Fault::none;
std::vector<fs::path>& setAside = *new std::vector<fs::path>;
std::function<void(bool written)>& watcher = *new std::function<void(bool)>;

/// The store's fault, or `none` if it was written, and what went wrong with it or with its copy, for the log.
struct Written {
    Preferences::Fault fault = Preferences::Fault::none;
    std::vector<std::string> problems;
};
/// The write that `FlushBehind` began, of a copy of the values. It touches nothing else: the log and the watcher are
/// the main thread's.
std::future<Written>& behind = *new std::future<Written>;

/// The store, then its copy, once the store is whole.
Written Write(const fs::path& folder, const Values& written) {
    // Works on its arguments alone, since it may run beside the main thread while `values`
    // changes.
    Written outcome;
    const auto into = [&](const char* file) {
        Database database(folder / file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (database.WriteAll(written)) return Preferences::Fault::none;
        outcome.problems.push_back(fmt::format("Store: {} cannot be written: {}", file, database.Problem()));
        return database.Fault();
    };
    outcome.fault = into(kStoreFile);
    // If the store failed, the copy keeps its older values, so one whole file is left. A failure
    // of the copy is only logged, and the write still counts as done.
    if (outcome.fault == Preferences::Fault::none) into(kCopyFile);
    return outcome;
}

// On success `changed` is left alone: values may have been set while a write behind was running,
// and they still need writing.
bool Settled(const Written& outcome) {
    for (const std::string& problem : outcome.problems) Log::Warning("{}", problem);
    if (outcome.fault != Preferences::Fault::none) {
        lastFault = outcome.fault;
        changed = true;
        return false;
    }
    if (watcher) watcher(true);
    if (lastFault != Preferences::Fault::none) Log::Info("Store: written again");
    lastFault = Preferences::Fault::none;
    return true;
}

// Takes the first free number: if `store.db.damaged-1` exists, the file becomes
// `store.db.damaged-2`.
void SetAside(const fs::path& file) {
    std::error_code error;
    fs::path aside;
    for (int n = 1; aside.empty() || fs::exists(aside, error); ++n)
        aside = fmt::format("{}.damaged-{}", file.string(), n);
    Log::Warning("Store: {} is damaged and is kept as {}", file.filename().string(), aside.filename().string());
    // SQLite finds a journal by the name of its database, so both are renamed alike. Mostly there
    // is no journal, and that error is ignored.
    fs::rename(file.string() + "-journal", aside.string() + "-journal", error);
    fs::rename(file, aside, error);
    setAside.push_back(aside);
}

// Nothing for a missing file as for a damaged one, but only the damaged one is renamed. The
// temporary `Database` has closed the file by then. It is opened for writing so that SQLite can
// roll back an unfinished transaction.
std::optional<Values> ReadOrSetAside(const fs::path& file) {
    if (std::error_code error; !fs::exists(file, error)) return std::nullopt;
    auto read = Database(file, SQLITE_OPEN_READWRITE).ReadAll();
    if (!read) SetAside(file);
    return read;
}

// After `SetInt("a", 3)`, `GetFloat("a", 1)` gives 1: `get_if` is null for another type, and
// nothing is converted.
template <class T>
T Get(std::string_view key, T fallback) {
    const auto found = values.find(key);
    const T* value = found == values.end() ? nullptr : std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

void Set(std::string_view key, const Value& value) {
    // `try_emplace` leaves an existing value in place, so the next line can compare it with the
    // new one. Setting an equal value causes no write; the same number as another type does count
    // as a change.
    const auto [entry, isNew] = values.try_emplace(std::string(key), value);
    changed |= isNew || entry->second != value;
    entry->second = value;
}

}  // namespace

int Preferences::GetInt(std::string_view key, int fallback) {
    return Get(key, fallback);
}
float Preferences::GetFloat(std::string_view key, float fallback) {
    return Get(key, fallback);
}
std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    return Get(key, std::string(fallback));
}

void Preferences::SetInt(std::string_view key, int value) {
    Set(key, value);
}
void Preferences::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void Preferences::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

bool Preferences::HasKey(std::string_view key) {
    return values.contains(key);
}
void Preferences::DeleteKey(std::string_view key) {
    changed |= values.erase(std::string(key)) > 0;
}

void Preferences::DeleteAll() {
    values.clear();
    changed = true;
}

std::vector<std::string> Preferences::Keys() {
    std::vector<std::string> keys;
    for (const auto& [key, value] : values) keys.push_back(key);
    return keys;
}

// A missing key gives the same empty text as an empty string; `HasKey` tells them apart.
std::string Preferences::Show(std::string_view key) {
    const auto found = values.find(key);
    return found == values.end() ? ""
                                 : std::visit([](const auto& value) { return fmt::to_string(value); }, found->second);
}

bool Preferences::Flush() {
    // Two writes must not overlap. If the one behind failed, this sets `changed` again, so the
    // values are written below.
    Settle(true);
    // True as well when there is nothing to write or no folder to write to.
    if (!changed || storeFolder.empty()) return true;
    if (watcher) watcher(false);
    changed = false;
    return Settled(Write(storeFolder, values));
}

void Preferences::FlushBehind() {
    Settle(true);
    if (!changed || storeFolder.empty()) return;
    if (watcher) watcher(false);
    changed = false;
    // The thread gets its own copies, so the setters may go on at once. `behind` is empty here, as
    // `Settle` has taken the last outcome.
    behind =
        std::async(std::launch::async, [folder = storeFolder, written = values] { return Write(folder, written); });
}

// Taking the outcome empties `behind`, so each write is settled once. With none begun, or one
// still running, the answer is that of the last settled write.
bool Preferences::Settle(bool wait) {
    if (!behind.valid() || (!wait && behind.wait_for(std::chrono::seconds(0)) != std::future_status::ready))
        return lastFault == Fault::none;
    return Settled(behind.get());
}

Preferences::Fault Preferences::LastFault() {
    return lastFault;
}

const std::vector<fs::path>& Preferences::SetAsideFiles() {
    return setAside;
}

const fs::path& Preferences::Folder() {
    return storeFolder;
}

void Preferences::WatchWrites(std::function<void(bool written)> newWatcher) {
    // An empty function ends the watching.
    watcher = std::move(newWatcher);
}

bool Preferences::Open(const fs::path& folder) {
    Settle(true);
    storeFolder = folder;
    lastFault = Fault::none;
    setAside.clear();
    const auto stored = ReadOrSetAside(folder / kStoreFile);
    const auto copy = ReadOrSetAside(folder / kCopyFile);
    if (!stored && copy) Log::Warning("Store: using the last good copy");
    // Replaces whatever was in memory, unwritten changes included.
    values = stored ? *stored : copy.value_or(Values());

    // If the game was killed between the two files, the store may hold 2 and the copy 1: 2 is
    // used, and both are written again. In a new folder this writes an empty store, which shows
    // whether one can be kept there.
    changed = !stored || stored != copy;
    // A store that can be read but not written still counts as opened.
    return Flush() || stored || copy;
}

void Preferences::Close() {
    // Must come first, while the folder and the values are still there. `lastFault` is not
    // cleared, so the outcome can be asked for afterwards.
    Flush();
    storeFolder.clear();
    values.clear();
    changed = false;
}

}  // namespace dovrask
