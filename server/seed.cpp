/*
 * Turns a text file of records into accounts, codes, scores and campaigns in the store.
 * ReadRecords parses the whole file before the store is touched; LoadSeed then opens one write
 * transaction, has the passwords hashed, and handles the records in file order, so a score or
 * campaign must come after the account it names unless the store has that account already. Each
 * record is read through a Values object, which notes the keys asked for so that Done can reject
 * the others. A fault is thrown as an exception out of the transaction.
 */
#include "seed.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <stdexcept>
#include <thread>
#include <vector>

#include "codec.h"
#include "saves.h"

namespace dovrask::server {
namespace {

/// One "[kind]" and the "key = value" lines after it.
struct Record {
    std::string kind;
    // The line of the "[kind]" header, which Values::Fault reports for any key of the record.
    int line = 0;
    // `std::less<>` lets `find` take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> values;
};

// The carriage return is cut too, so a file with Windows line ends reads the same. Text of nothing
// but blanks gives an empty string.
std::string Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r"), last = text.find_last_not_of(" \t\r");
    return first == text.npos ? "" : std::string(text.substr(first, last - first + 1));
}

std::vector<Record> ReadRecords(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::invalid_argument("cannot read the seed " + file.string());
    std::vector<Record> records;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string text = Trim(line);
        // A '#' starts a comment only at the head of a line; further on it belongs to the value.
        if (text.empty() || text.starts_with('#')) continue;
        const auto fault = [&](const std::string& what) {
            return std::invalid_argument(file.string() + ":" + std::to_string(number) + ": " + what);
        };
        if (text.starts_with('[') && text.ends_with(']')) {
            records.push_back({text.substr(1, text.size() - 2), number, {}});
            continue;
        }
        // Only the first '=' splits the line: "text = a=b" gives the key "text" and the value
        // "a=b". A key repeated within a record keeps its last value.
        const size_t equals = text.find('=');
        if (equals == text.npos) throw fault("a line is \"key = value\" or \"[kind]\"");
        if (records.empty()) throw fault("a value before the first [kind]");
        records.back().values[Trim(text.substr(0, equals))] = Trim(text.substr(equals + 1));
    }
    return records;
}

/// Reads the values of one record, each once.
class Values {
public:
    // Holds references only, so the record and the path must outlive this object.
    Values(const Record& record, const std::filesystem::path& file) : record(record), file(file) {}

    std::string Text(std::string_view key, std::string_view otherwise = "") {
        // Noted before the lookup, so that Done knows the key whether or not the record has it.
        // `otherwise` stands in for an absent key, not for one with an empty value.
        used.emplace_back(key);
        const auto found = record.values.find(key);
        return found == record.values.end() ? std::string(otherwise) : found->second;
    }
    std::string Needed(std::string_view key) {
        std::string text = Text(key);
        if (text.empty()) throw Fault(std::string(key) + " is missing");
        return text;
    }
    // The default is returned without a range check, which lets a caller tell absence from a bad
    // value: an id read with default 0 and least 1 is 0 only when it was not given.
    std::int64_t Number(std::string_view key, std::int64_t otherwise, std::int64_t least, std::int64_t most) {
        const std::string text = Text(key);
        if (text.empty()) return otherwise;
        const std::optional<std::int64_t> value = ParseInteger(text);
        if (!value || *value < least || *value > most) throw Fault(std::string(key) + " is out of range");
        return *value;
    }
    double Real(std::string_view key, double least, double most) {
        const std::string text = Text(key);
        if (text.empty()) return 0;
        size_t end = 0;
        double value = 0;
        try {
            value = std::stod(text, &end);
        } catch (const std::exception&) {
        }
        // One test covers three faults. When `stod` throws, `end` stays 0 and differs from the
        // length; "4.5x" stops at 3 of 4 characters; and NaN fails both comparisons, which is why
        // the range test is written as a negation.
        if (end != text.size() || !(value >= least && value <= most))
            throw Fault(std::string(key) + " is out of range");
        return value;
    }
    /// Every key was one that the kind knows.
    void Done() {
        // Call this after the last read, as a key not yet asked for counts as unknown. It turns a
        // misspelled optional key into a fault instead of a silent default.
        for (const auto& [key, value] : record.values) {
            if (std::ranges::find(used, key) == used.end()) throw Fault("[" + record.kind + "] has no " + key);
        }
    }
    std::invalid_argument Fault(const std::string& what) const {
        return std::invalid_argument(file.string() + ":" + std::to_string(record.line) + ": " + what);
    }

private:
    const Record& record;
    const std::filesystem::path& file;
    std::vector<std::string> used;
};

/// Seeded players log in with a password, as any player types it. Each hash takes long on purpose, and one after
/// another they would be most of a first start, so they are made side by side, in the order of the records.
std::vector<std::string> HashPasswords(const std::vector<Record>& records) {
    std::vector<const std::string*> passwords;
    for (const Record& record : records) {
        const auto password = record.values.find("password");
        // LoadSeed hands out the hashes by position, so this test must pick the same records as
        // the one there: accounts that have the key, even with an empty value.
        if (record.kind == "account" && password != record.values.end()) passwords.push_back(&password->second);
    }
    std::vector<std::string> hashed(passwords.size());
    // `hardware_concurrency` may return 0, hence the least of 1. Without passwords no thread
    // starts.
    const size_t threads = std::min<size_t>(passwords.size(), std::max(1U, std::thread::hardware_concurrency()));
    {
        // The threads join when this vector leaves the inner block, so all hashes are written
        // before the return.
        std::vector<std::jthread> hashing;
        for (size_t first = 0; first < threads; ++first) {
            hashing.emplace_back([&, first] {
                // Each thread takes every `threads`-th password: of 8 passwords on 3 threads, the
                // first takes 0, 3 and 6, the second 1, 4 and 7, the third 2 and 5. No element is
                // shared, so no lock is needed.
                for (size_t i = first; i < passwords.size(); i += threads)
                    hashed[i] = HashCredential(Md5Hex(*passwords[i]));
            });
        }
    }
    return hashed;
}

void SeedAccount(StoreTransaction& tx, Values& v, std::string credential) {
    Account account{.id = static_cast<std::uint32_t>(v.Number("id", 0, 1, 268435455)), .mail = v.Needed("mail")};
    // Checks that a password is given and marks the key as used; its hash has come in as
    // `credential`.
    v.Needed("password");
    account.credential = std::move(credential);
    account.playerName = v.Text("name");
    account.newsletter = v.Number("newsletter", 0, 0, 1) == 1;
    account.banInfo = v.Text("ban");
    account.grants = v.Text("grants");
    account.clanId = static_cast<std::uint32_t>(v.Number("clan", 0, 0, 268435455));
    account.clanTag = v.Text("clan_tag");
    account.minSaveDelay = static_cast<int>(v.Number("save_delay", 1, 0, 1440));
    account.everyEnterLogins = static_cast<int>(v.Number("every_enter_logins", 0, 0, 1));
    for (const std::string* text : {&account.banInfo, &account.grants, &account.clanTag}) {
        if (text->find_first_of("<>") != std::string::npos) throw v.Fault("no value holds < or >");
    }
    v.Done();
    if (account.id == 0) throw v.Fault("id is missing");
    // An account of this address stays as it is, password included. The test must precede
    // AddAccount, which would report the same address as a clash and fail a repeated load.
    if (tx.AccountByMail(account.mail)) return;
    if (!tx.AddAccount(account)) throw v.Fault("the id or name is taken");
}

// Sees accounts added by earlier records too, as they share this transaction.
Account Author(StoreTransaction& tx, Values& v, std::string_view key) {
    const std::string mail = v.Needed(key);
    const std::optional<Account> account = tx.AccountByMail(mail);
    if (!account) throw v.Fault("no account has the address " + mail);
    return *account;
}

void SeedCampaign(StoreTransaction& tx, Values& v, std::int64_t now) {
    const Account author = Author(tx, v, "author");
    const Save save{v.Needed("save"), v.Needed("text"), {}};
    Campaign campaign{.id = v.Number("id", 0, 1, INT64_MAX),
                      .accountId = author.id,
                      .saveName = save.name,
                      .ratingCount = static_cast<int>(v.Number("ratings", 0, 0, 1000000)),
                      .difficultyCount = static_cast<int>(v.Number("difficulty_votes", 0, 0, 1000000)),
                      .games = static_cast<int>(v.Number("games", 0, 0, 100000000)),
                      .finished = static_cast<int>(v.Number("finished", 0, 0, 100000000))};
    // The campaign holds sums rather than averages: a rating of 4.5 from 20 ratings is stored as
    // 90, and with no ratings the sum is 0.
    campaign.ratingSum = v.Real("rating", 0, 5) * campaign.ratingCount;
    campaign.difficultySum = v.Real("difficulty", 0, 3) * campaign.difficultyCount;
    campaign.published = now - v.Number("days_ago", 0, 0, 10000) * 86400;
    v.Done();

    const Properties properties = CampaignProperties(save.text);
    // CampaignProperties gives all five keys or none, so this test must come before `property`,
    // which dereferences its search result unchecked.
    if (properties.empty() || !IsSaveName(save.name)) throw v.Fault("not a campaign text of a save");
    const auto property = [&](std::string_view key) {
        return std::ranges::find(properties, key, &std::pair<std::string, std::string>::first)->second;
    };
    campaign.title = property("title");
    campaign.authorDifficulty = static_cast<int>(ParseInteger(property("author_difficulty")).value_or(1));
    campaign.missions = static_cast<int>(ParseInteger(property("missions")).value_or(0));
    campaign.nation = static_cast<int>(ParseInteger(property("nation")).value_or(0));
    campaign.listed = property("active") == "1";
    if (campaign.id == 0) throw v.Fault("id is missing");
    // Returning before PutSave keeps the stored text as well as the campaign's counts.
    if (tx.CampaignOfSave(author.id, save.name)) return;
    tx.PutSave(author.id, {save.name, save.text, properties});
    if (!tx.AddCampaign(campaign)) throw v.Fault("the id is taken");
}

}  // namespace

void LoadSeed(Store& store, const std::filesystem::path& file, std::int64_t now, bool once) {
    const std::vector<Record> records = ReadRecords(file);
    store.Run(Store::Access::write, [&](StoreTransaction& tx) {
        // Another server seeding the same database at once makes this transaction wait at the first account they
        // share, and then run again, when it finds the mark.
        if (once && tx.Setting("seeded")) return;
        const std::vector<std::string> credentials = HashPasswords(records);
        auto credential = credentials.begin();
        for (const Record& record : records) {
            Values v(record, file);
            if (record.kind == "account") {
                // The iterator moves on even when SeedAccount finds the account present, or later
                // accounts would get the wrong hash.
                SeedAccount(tx, v, record.values.contains("password") ? *credential++ : "");
            } else if (record.kind == "code") {
                const std::string code = v.Needed("code"), product = v.Needed("product");
                v.Done();
                tx.AddCode(code, product);
            } else if (record.kind == "score") {
                const Account player = Author(tx, v, "player");
                const auto points = static_cast<int>(v.Number("points", 0, 0, 100000));
                const auto games = static_cast<int>(v.Number("games", 1, 1, 1000));
                v.Done();
                // The day is a count of whole 86400-second days: a `now` of 172900 falls on day 2.
                tx.AddScore(now / 86400, player.id, points, games, now);
            } else if (record.kind == "campaign") {
                SeedCampaign(tx, v, now);
            } else {
                throw v.Fault("unknown kind [" + record.kind + "]");
            }
        }
        // Written with or without `once`, and last: a fault in any record leaves by exception
        // before the mark is set.
        tx.SetSetting("seeded", "1");
    });
}

}  // namespace dovrask::server
