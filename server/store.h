#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dovrask::server {

using Properties = std::vector<std::pair<std::string, std::string>>;

struct Account {
    std::uint32_t id = 0;
    std::string mail;             // as the player typed it; found ignoring the case of its letters
    std::string credential;       // hashed, as `HashCredential` makes it
    std::string resetCredential;  // a password sent by mail, hashed, and when it stops working
    std::int64_t resetUntil = 0;
    bool newsletter = false;
    std::string playerName;  // unique ignoring case, or empty
    std::uint32_t clanId = 0;
    std::string clanTag;
    std::string banInfo;   // empty unless banned
    std::string grants;    // products granted to the account, ';'-joined, until the game has given them
    int minSaveDelay = 1;  // minutes between two automatic uploads
    int everyEnterLogins = 0;
    std::string deviceId;
    std::int64_t grantsId = 0;  // names the batch of grants: the game's word that it gave them clears no later one
};

struct Save {
    std::string name;
    std::string text;  // byte for byte
    Properties properties;
};

/// A published campaign: a "Custom_" save of its author's, with what players made of it.
struct Campaign {
    std::int64_t id = 0;  // never 0, and the same across uploads
    std::uint32_t accountId = 0;
    std::string saveName;
    std::string playerName;  // the author's, filled in when read
    std::string title;       // Base64
    int authorDifficulty = 1, missions = 0, nation = 0;
    bool listed = false;
    std::int64_t published = 0;  // seconds since 1970
    int ratingCount = 0;
    double ratingSum = 0;
    int difficultyCount = 0;
    double difficultySum = 0;
    int games = 0;     // missions flown
    int finished = 0;  // campaigns flown to the end
};

struct Score {
    std::uint32_t accountId = 0;
    std::string playerName;  // filled in when read
    int points = 0;
    int games = 0;
    std::int64_t firstAt = 0;
};

struct LoginFailures {
    int count = 0;
    std::int64_t lastAt = 0;
};

/// What one request reads and writes, all of it committed together or not at all.
class StoreTransaction {
public:
    virtual ~StoreTransaction() = default;

    virtual std::optional<Account> AccountById(std::uint32_t id) = 0;
    virtual std::optional<Account> AccountByMail(std::string_view mail) = 0;
    virtual std::optional<Account> AccountByName(std::string_view playerName) = 0;
    /// False when its id, address or name is taken.
    virtual bool AddAccount(const Account& account) = 0;
    virtual void UpdateAccount(const Account& account) = 0;
    /// With its saves, campaigns, scores and used codes.
    virtual void DeleteAccount(std::uint32_t id) = 0;

    virtual LoginFailures FailuresOf(std::string_view mail) = 0;
    virtual void SetFailures(std::string_view mail, const LoginFailures& failures) = 0;

    /// In the order first stored.
    virtual std::vector<Save> Saves(std::uint32_t account) = 0;
    /// Replaces the save of that name, ignoring case.
    virtual void PutSave(std::uint32_t account, const Save& save) = 0;
    virtual void DeleteSave(std::uint32_t account, std::string_view name) = 0;
    virtual std::optional<std::string> SaveText(std::uint32_t account, std::string_view name) = 0;

    virtual std::optional<Campaign> CampaignById(std::int64_t id) = 0;
    virtual std::optional<Campaign> CampaignOfSave(std::uint32_t account, std::string_view saveName) = 0;
    /// Those listed, with their authors' names.
    virtual std::vector<Campaign> ListedCampaigns() = 0;
    /// False when the id is taken.
    virtual bool AddCampaign(const Campaign& campaign) = 0;
    virtual void UpdateCampaign(const Campaign& campaign) = 0;
    virtual void DeleteCampaign(std::int64_t id) = 0;

    /// The product a code grants; codes compare ignoring case.
    virtual std::optional<std::string> CodeProduct(std::string_view code) = 0;
    virtual void AddCode(std::string_view code, std::string_view product) = 0;
    /// False when the account had used it already.
    virtual bool UseCode(std::string_view code, std::uint32_t account) = 0;

    /// Adds the points of one game on that day (days since 1970).
    virtual void AddScore(std::int64_t day, std::uint32_t account, int points, int games, std::int64_t at) = 0;
    virtual std::vector<Score> Scores(std::int64_t day) = 0;

    /// The seed of the random order that one client pages through.
    virtual std::optional<std::uint64_t> ListSeed(std::string_view client) = 0;
    virtual void SetListSeed(std::string_view client, std::uint64_t seed, std::int64_t at) = 0;

    virtual std::optional<std::string> Setting(std::string_view key) = 0;
    virtual void SetSetting(std::string_view key, std::string_view value) = 0;
};

/// A refusal of the database itself: full, broken, busy for too long.
struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Where the server keeps everything. Each implementation lives in its own file and is chosen by `--database`.
class Store {
public:
    enum class Access { read, write };

    virtual ~Store() = default;
    /// Runs `work` in one transaction, committed when it returns, rolled back when it throws. Throws `StoreError`
    /// when the commit fails; what `work` throws passes on after the rollback. A database shared with other servers
    /// may stop a transaction that met another one: `work` then runs again from its start, so it sets what it
    /// gives back rather than adding to it.
    virtual void Run(Access access, const std::function<void(StoreTransaction&)>& work) = 0;
};

/// The store that `--database` names: empty for SQLite in the data folder, "sqlite:FILE" for another file,
/// "postgresql://..." or "postgres://..." for a PostgreSQL database. Throws
/// `std::invalid_argument` for a kind of database that this build does not know.
std::unique_ptr<Store> OpenStore(std::string_view url, const std::filesystem::path& dataFolder);

/// A save's properties as both stores keep them in one column: "key=value" pairs joined by blanks, which neither
/// holds.
std::string JoinedProperties(const Properties& properties);
Properties SplitProperties(std::string_view joined);

}  // namespace dovrask::server
