/*
 * Serves the account and save requests that the game posts as forms, and answers with tagged text.
 * Handle checks the common fields and the access key, lets Run choose the action's method, and
 * turns a thrown Refused into an error reply. The methods that need a login first call
 * Authenticate, which does the slow credential check outside the request's transaction; they then
 * open a transaction of their own and call Reread, so that a password changed or an account
 * deleted in between stops the request. Changes belong on the account that Reread returns, not on
 * the earlier copy. Campaign records follow the saves whose folded names begin with "custom_", and
 * are updated in the transaction that stores those saves.
 */
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <unordered_map>
#include <variant>

#include "actions.h"
#include "codec.h"
#include "saves.h"

namespace dovrask::server {
namespace {

// Ids are drawn from 1 to this number, both included, so 0 stays free to mean no account in
// Outcome.
constexpr std::uint32_t kLargestAccountId = 268435455;  // what the account code can carry
// With 5, the first five failures cost nothing; the attempt after the fifth waits 1 second, after
// the sixth 2, after the seventh 4.
constexpr int kFreeFailures = 5;                        // failed logins before each further one waits
// Both in seconds. The second runs from the last failure, so every new failure that gets counted
// starts the hour again.
constexpr std::int64_t kLongestWait = 900, kFailuresForgotten = 3600;
// In seconds: a mailed password works for a day, and a new one for the same account is made no
// sooner than ten minutes after the last.
constexpr std::int64_t kResetLasts = 86400, kResetsApart = 600;
constexpr size_t kLongestMail = 254, kLongestDeviceId = 128, kMostSaves = 256;
// 32 characters, without I, O, 0 and 1, which are easily misread. The length should stay a divisor
// of 256, or the modulo in SendResetPassword would favour the first characters.
constexpr std::string_view kResetAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
constexpr std::string_view kCampaignPrefix = "custom_";

// A credential of no account, checked against when the address is unknown, so that both take the same time.
const std::string& DecoyCredential() {
    // Made at the first call and kept for the life of the process; C++ initialises it once even
    // when several threads arrive together. The random input is not kept, so no known password
    // belongs to it.
    static const std::string decoy = HashCredential(Md5Hex(RandomBytes(16)));
    return decoy;
}

bool IsMail(std::string_view mail) {
    const size_t at = mail.find('@');
    if (at == mail.npos || mail.find('@', at + 1) != mail.npos || mail.size() > kLongestMail) return false;
    const std::string_view domain = mail.substr(at + 1);
    const size_t dot = domain.rfind('.');
    return dot != domain.npos && dot + 1 < domain.size() && IsPlainText(mail) && mail.find_first_of(" <>") == mail.npos;
}

// The value goes in as it is, so a caller whose value could contain ">" must encode it first, as
// LoginReply does with the player's name.
std::string Tag(std::string_view name, std::string_view value) {
    return "<" + std::string(name) + "=" + std::string(value) + ">";
}

/// Seconds that the next attempt must wait, after so many failures.
std::int64_t WaitAfter(const LoginFailures& failures, std::int64_t now) {
    // Exactly an hour after the last failure the wait still applies; a second later the old
    // failures no longer matter.
    if (failures.count < kFreeFailures || now - failures.lastAt > kFailuresForgotten) return 0;
    // The shift doubles the wait with each failure: 14 failures give 1 << 9 = 512 seconds, 15
    // would give 1024 and are cut to 900. Limiting the exponent to 12 keeps the shift in range
    // however high the count grows.
    const std::int64_t wait =
        std::min<std::int64_t>(kLongestWait, std::int64_t{1} << std::min(failures.count - kFreeFailures, 12));
    // The time already passed counts: with 7 failures, the last one 3 seconds ago, 4 - 3 = 1
    // second is left. Once the wait is over the difference turns negative, and 0 lets the attempt
    // through.
    return std::max<std::int64_t>(0, failures.lastAt + wait - now);
}

// Builds header lines, then the blank line that ends them, then the body. Any language other than
// "DE" gets the English text.
std::string ResetMail(const Account& account, std::string_view lang, std::string_view password) {
    const bool german = lang == "DE";
    std::string mail = "To: " + account.mail + "\n";
    if (german) {
        mail +=
            "Subject: Dovrask: Ihr neues Passwort\n\nSie haben ein neues Passwort für Ihr Dovrask-Konto "
            "erbeten. Melden Sie sich innerhalb von 24 Stunden mit diesem an:\n\n    " +
            std::string(password) +
            "\n\nÄndern Sie es danach in den Kontoeinstellungen. Ihr bisheriges Passwort gilt weiter, bis Sie "
            "das neue benutzen. Haben Sie nichts erbeten, können Sie diese Nachricht übergehen.\n";
    } else {
        mail +=
            "Subject: Dovrask: your new password\n\nYou asked for a new password for your Dovrask account. Log in "
            "with this one within 24 hours:\n\n    " +
            std::string(password) +
            "\n\nThen change it in the account settings. Your old password keeps working until you use the new "
            "one. If you asked for nothing, you may ignore this message.\n";
    }
    return mail;
}

}  // namespace

// Refuses a missing field but lets an empty one through, so callers check the content themselves.
// The reference points to what the form holds and must not outlive it.
const std::string& Field(const Form& form, std::string_view name) {
    const std::string* value = form.Find(name);
    if (!value) throw Refused{std::string(kBadRequest), std::string(name)};
    return *value;
}

// Both bounds are allowed values. Text that is no integer and a number out of range get the same
// refusal.
std::int64_t IntegerField(const Form& form, std::string_view name, std::int64_t least, std::int64_t most) {
    const std::optional<std::int64_t> value = ParseInteger(Field(form, name));
    if (!value || *value < least || *value > most) throw Refused{std::string(kBadRequest), std::string(name)};
    return *value;
}

bool FlagField(const Form& form, std::string_view name) {
    return IntegerField(form, name, 0, 1) == 1;
}

// The outcome is declared before the try, so that what a method filled in before it threw, such as
// the account, is still there for the log. A refusal with a detail reads
// "<ERROR=tCloudErrorLoginWait#4>", one without ends after the key.
Outcome Actions::Handle(const Form& form, std::string_view client) {
    Outcome outcome;
    try {
        const std::string& action = Field(form, "Action");
        // This tests the form of the name, not whether Run knows it: an unknown action that passes
        // is recorded as sent, and refused later by Run.
        outcome.action = IsSaveName(action) ? action : "-";
        // These two must be present, but their values are not looked at.
        for (const char* common : {"GameName", "GameVersion"}) Field(form, common);
        if (Field(form, "Hash") != settings.accessKey) throw Refused{"tCloudErrorAccessKey", ""};
        outcome.body = Run(action, form, client, outcome);
    } catch (const Refused& refusal) {
        outcome.refusal = refusal.key;
        outcome.body = "<ERROR=" + refusal.key + (refusal.detail.empty() ? "" : "#" + refusal.detail) + ">";
    } catch (const std::exception& fault) {
        // The database or the outbox refused, as when the disk is full: whatever the request began was undone. The
        // log says why, for whoever runs the server; no such message names a value of the request.
        std::fprintf(stderr, "the store refused: %s\n", fault.what());
        outcome.refusal = "tCloudErrorStorage";
        outcome.body = "<ERROR=tCloudErrorStorage>";
    }
    return outcome;
}

// The names are compared exactly, case and odd spelling included, since they are what the game
// sends; correcting one here would cut that action off. Methods that are not given the outcome
// leave its account at 0.
std::string Actions::Run(std::string_view action, const Form& form, std::string_view client, Outcome& outcome) {
    if (action == "LoginV2") return Login(form, outcome);
    if (action == "RegisterV2") return Register(form, outcome);
    if (action == "LoadGameSaveV2") return LoadSaves(form, outcome);
    if (action == "StoreGameSaveV2") return StoreSaves(form, outcome);
    if (action == "ChangePassword") return ChangePassword(form, outcome);
    if (action == "SendResetPassword") return SendResetPassword(form);
    if (action == "SetNewsletter") return SetNewsletter(form, outcome);
    if (action == "DeleteAccount") return DeleteAccount(form, outcome);
    if (action == "RedeemCode") return RedeemCode(form, outcome);
    if (action == "ResetAddSkuItems") return ResetGrants(form, outcome);
    if (action == "GetGameSavesListV2") return ListCampaigns(form, client);
    if (action == "GetGameSaveV2") return GetCampaign(form);
    if (action == "SetGameSaveParamsV2") return RateCampaign(form);
    if (action == "Multi_ChangePlayerName") return ChangePlayerName(form, outcome);
    if (action == "CompletedChallangeOfTheDay") return AddChallengeScore(form, outcome);
    if (action == "GetChallangeOfTheDayLeaderboard") return Leaderboard(form, outcome);
    throw Refused{std::string(kBadRequest), "Action"};
}

// Reads the account and its failures, refuses if a wait is running, and then tries the account's
// own credential and a mailed one. Failures are kept by mail address, so an address without an
// account collects failures and waits just as a real one does.
Account Actions::Authenticate(const Form& form) {
    const std::string& mail = Field(form, "Mail");
    const std::string& credential = Field(form, "Password");
    if (!IsMail(mail)) throw Refused{"tCloudErrorLogin", ""};
    if (!IsMd5Hex(credential)) throw Refused{std::string(kBadRequest), "Password"};

    std::optional<Account> account;
    LoginFailures failures;
    store.Run(Store::Access::read, [&](StoreTransaction& tx) {
        account = tx.AccountByMail(mail);
        failures = tx.FailuresOf(mail);
    });
    const std::int64_t now = settings.now();
    // Comes before the credential check, so during a wait even the right password is refused. Such
    // an attempt is not counted and does not lengthen the wait.
    if (const std::int64_t wait = WaitAfter(failures, now)) throw Refused{"tCloudErrorLoginWait", std::to_string(wait)};

    const bool matches = CredentialMatches(credential, account ? account->credential : DecoyCredential());
    // An empty reset credential means that none is pending, and at the very second of resetUntil
    // the mailed password has already expired.
    const bool resetMatches = account && !account->resetCredential.empty() && account->resetUntil > now &&
                              CredentialMatches(credential, account->resetCredential);
    if (!matches && !resetMatches) {
        store.Run(Store::Access::write, [&](StoreTransaction& tx) {
            // Read again inside the write transaction, because other attempts may have been
            // counted while this credential was being checked; adding to the earlier number could
            // lose them.
            LoginFailures latest = tx.FailuresOf(mail);
            // Failures older than an hour start over, so this one is stored as the first.
            if (now - latest.lastAt > kFailuresForgotten) latest.count = 0;
            tx.SetFailures(mail, {latest.count + 1, now});
        });
        throw Refused{"tCloudErrorLogin", ""};
    }
    if (!account) throw Refused{"tCloudErrorLogin", ""};  // the decoy matches nothing
    // A login with the usual password and no failures on record skips this, and so needs no write.
    if (resetMatches || failures.count > 0) {
        // A success forgets the failures; a password sent by mail, once used, becomes the account's own.
        store.Run(Store::Access::write, [&](StoreTransaction& tx) {
            tx.SetFailures(mail, {});
            std::optional<Account> fresh = tx.AccountById(account->id);
            // Between the check and this transaction the reset credential may have been replaced
            // or cleared. Then it must not become the account's password.
            if (resetMatches && fresh && fresh->resetCredential == account->resetCredential) {
                fresh->credential = fresh->resetCredential;
                fresh->resetCredential.clear();
                tx.UpdateAccount(*fresh);
                // The caller's Reread compares credentials. With the old copy it would find the
                // new credential different and refuse the very login that just succeeded.
                account = fresh;
            }
        });
    }
    return *account;
}

// Compares the two stored credentials as text, which takes no new hashing and so can run inside a
// transaction. Callers that need no account data still call it for the refusal.
Account Actions::Reread(StoreTransaction& tx, const Account& checked) {
    std::optional<Account> account = tx.AccountById(checked.id);
    if (!account || account->credential != checked.credential) throw Refused{"tCloudErrorLogin", ""};
    return *account;
}

// Adds the current statistics to the properties of campaign saves as they go out; the stored saves
// are not changed. A campaign save without a campaign record, such as one whose properties were
// not sound, goes out as it was stored.
std::vector<Save> Actions::SavesWithStatistics(StoreTransaction& tx, std::uint32_t accountId) {
    std::vector<Save> saves = tx.Saves(accountId);
    for (Save& save : saves) {
        if (!Folded(save.name).starts_with(kCampaignPrefix)) continue;
        const std::optional<Campaign> campaign = tx.CampaignOfSave(accountId, save.name);
        if (!campaign) continue;
        const Properties statistics = CampaignStatistics(*campaign);
        // Properties of the same key go first, so that the reply has no key twice and values that
        // came with an upload cannot stand in for the computed ones.
        std::erase_if(save.properties, [&](const auto& property) {
            return std::ranges::count(statistics, property.first, &std::pair<std::string, std::string>::first);
        });
        save.properties.insert(save.properties.end(), statistics.begin(), statistics.end());
    }
    return saves;
}

// Shared by Login and Register. The checksums in the form say which texts the game already has,
// and the function handed to Envelope answers whether a save is one of them.
std::string Actions::LoginReply(StoreTransaction& tx, const Account& account, const Form& form) {
    std::unordered_map<std::string, std::string> sent;
    // If two sent names fold to the same key, emplace keeps the first checksum.
    for (const auto& [name, checksum] : ReadChecksums(form)) sent.emplace(Folded(name), checksum);
    std::string reply = "<LOGIN_OK>";
    reply +=
        Envelope(SavesWithStatistics(tx, account.id), settings.salt, [&](const Save& save, const std::string& sum) {
            const auto found = sent.find(Folded(save.name));
            return found != sent.end() && found->second == sum;
        });
    reply += Tag("MIN_SAVE_DELAY", std::to_string(account.minSaveDelay));
    reply += Tag("EVERY_ENTER_LOGINS", std::to_string(account.everyEnterLogins));
    reply += Tag("ACCOUNT_ID", std::to_string(account.id));
    reply += Tag("NEWSLETTER", account.newsletter ? "1" : "0");
    // Base64 has no ">", so no character of the name can end the tag early. An empty name, like a
    // clan id of 0 below, leaves its tag out.
    if (!account.playerName.empty()) reply += Tag("PLAYER_NAME", ToBase64(account.playerName));
    if (account.clanId) reply += Tag("CLAN_ID", std::to_string(account.clanId));
    if (!account.clanTag.empty()) reply += Tag("CLAN_TAG", account.clanTag);
    if (!account.banInfo.empty()) reply += Tag("BAN_INFO", account.banInfo);
    // The id names this batch. The game can send it back as GrantsId, and ResetGrants then clears
    // this batch and not a later one.
    if (!account.grants.empty()) {
        reply += "<ADD_SKU_ITEMS>" + account.grants + "</ADD_SKU_ITEMS>";
        reply += Tag("ADD_SKU_ITEMS_ID", std::to_string(account.grantsId));
    }
    return reply;
}

std::string Actions::Login(const Form& form, Outcome& outcome) {
    const Account checked = Authenticate(form);
    // Set before the remaining checks, so that a refusal from here on is logged with its account.
    outcome.account = checked.id;
    // A form without DeviceId counts as an empty one, and an empty one leaves the stored device as
    // it is.
    std::string deviceId;
    if (const std::string* sent = form.Find("DeviceId")) deviceId = *sent;
    if (deviceId.size() > kLongestDeviceId || !IsPlainText(deviceId))
        throw Refused{std::string(kBadRequest), "DeviceId"};
    for (const auto& [name, checksum] : ReadChecksums(form)) {
        if (!IsSaveName(name) || !IsMd5Hex(checksum)) throw Refused{std::string(kBadRequest), "DataMD5_" + name};
    }

    std::string reply;
    const bool newDevice = !deviceId.empty() && deviceId != checked.deviceId;
    // Grants that a seed or an operator put in get the name of their batch at their first login.
    const bool unnamedGrants = !checked.grants.empty() && checked.grantsId == 0;
    const bool write = newDevice || unnamedGrants;
    // Most of the cost of writing is avoided when nothing changed: a login from the known device
    // without unnamed grants takes read access.
    store.Run(write ? Store::Access::write : Store::Access::read, [&](StoreTransaction& tx) {
        Account account = Reread(tx, checked);
        if (write) {
            if (newDevice) account.deviceId = deviceId;
            // Asked again of the fresh account, since another login may have named the batch
            // meanwhile; a second name would make the id already given to the game useless. Adding
            // 1 keeps the id from being 0, which means unnamed.
            if (!account.grants.empty() && account.grantsId == 0)
                account.grantsId = static_cast<std::int64_t>(RandomNumber() >> 2) + 1;
            tx.UpdateAccount(account);
        }
        reply = LoginReply(tx, account, form);
    });
    return reply;
}

std::string Actions::Register(const Form& form, Outcome& outcome) {
    const std::string& mail = Field(form, "Mail");
    const std::string& credential = Field(form, "Password");
    if (!IsMail(mail)) throw Refused{std::string(kBadRequest), "Mail"};
    if (!IsMd5Hex(credential)) throw Refused{std::string(kBadRequest), "Password"};
    // The credential is hashed here, before the write transaction opens, so that the slow step
    // does not hold it up.
    Account account{
        .mail = mail, .credential = HashCredential(credential), .newsletter = FlagField(form, "Newsletter")};
    if (const std::string* device = form.Find("DeviceId")) account.deviceId = *device;
    if (account.deviceId.size() > kLongestDeviceId || !IsPlainText(account.deviceId))
        throw Refused{std::string(kBadRequest), "DeviceId"};

    std::string reply;
    store.Run(Store::Access::write, [&](StoreTransaction& tx) {
        // Checked in the same transaction that adds the account. In the loop after it, a false
        // from AddAccount leads to another draw.
        if (tx.AccountByMail(mail)) throw Refused{"tCloudErrorMailTaken", ""};
        // Ids are drawn, not counted, so that none tells how many players there are.
        do account.id = static_cast<std::uint32_t>(RandomNumber() % kLargestAccountId + 1);
        while (!tx.AddAccount(account));
        // The empty form carries no checksums, so no save is reported as already held by the game.
        reply = LoginReply(tx, account, Form{});
    });
    // Reached once the transaction has gone through; a refused registration is logged with account
    // 0.
    outcome.account = account.id;
    return reply;
}

std::string Actions::LoadSaves(const Form& form, Outcome& outcome) {
    const Account checked = Authenticate(form);
    outcome.account = checked.id;
    std::string reply;
    store.Run(Store::Access::read, [&](StoreTransaction& tx) {
        // Called for its refusal alone; the id cannot have changed.
        Reread(tx, checked);
        reply = Envelope(SavesWithStatistics(tx, checked.id), settings.salt);
    });
    return reply;
}

// Brings the campaign record in line with a save just stored. All of active, author_difficulty,
// missions, nation and title must be present and valid, or the campaign is not listed.
void Actions::UpdateCampaign(StoreTransaction& tx, const Account& account, const Save& save) {
    std::optional<Campaign> campaign = tx.CampaignOfSave(account.id, save.name);
    // Takes the first property whose folded key matches, so the key asked for must be given in its
    // folded form.
    const auto property = [&](std::string_view key) -> std::optional<std::string> {
        for (const auto& [k, v] : save.properties) {
            if (Folded(k) == key) return v;
        }
        return std::nullopt;
    };
    // Missing, not a number and out of range all give no value, so one test below covers them: an
    // author_difficulty of 4 is treated like none at all. The range check comes before the cast,
    // so nothing is cut off.
    const auto number = [&](std::string_view key, int least, int most) -> std::optional<int> {
        const std::optional<std::string> text = property(key);
        const std::optional<std::int64_t> value = text ? ParseInteger(*text) : std::nullopt;
        return value && *value >= least && *value <= most ? std::optional(static_cast<int>(*value)) : std::nullopt;
    };
    const std::optional<int> active = number("active", 0, 1), difficulty = number("author_difficulty", 1, 3),
                             missions = number("missions", 1, 1000), nation = number("nation", 0, 4);
    const std::optional<std::string> title = property("title");
    // Decoded just to see that there is a readable title; the record keeps the Base64 text as it
    // was sent.
    const std::optional<std::string> plainTitle = title ? FromBase64(*title) : std::nullopt;
    const bool sound = active && difficulty && missions && nation && plainTitle && !plainTitle->empty();
    if (!sound) {
        // Not a campaign the community could list: it stays a private save.
        if (campaign && campaign->listed) {
            // Hidden rather than deleted, so the record keeps its id and first publication time if
            // a later upload is sound again.
            campaign->listed = false;
            tx.UpdateCampaign(*campaign);
        }
        return;
    }
    // Must be noted before the next line fills the campaign, since it decides between updating and
    // adding at the end.
    const bool isNew = !campaign;
    if (isNew) campaign = Campaign{.accountId = account.id};
    campaign->saveName = save.name;
    campaign->title = title.value_or("");
    campaign->authorDifficulty = *difficulty;
    campaign->missions = *missions;
    campaign->nation = *nation;
    // A ban takes effect on a campaign here when its save is next uploaded with its text; the save
    // itself is stored all the same.
    campaign->listed = *active == 1 && account.banInfo.empty();
    // Set at the first listing and then left, so that uploading again does not make an old
    // campaign look new.
    if (campaign->listed && campaign->published == 0) campaign->published = settings.now();
    if (!isNew) return tx.UpdateCampaign(*campaign);
    do campaign->id = static_cast<std::int64_t>(RandomNumber() >> 2) + 1;
    while (!tx.AddCampaign(*campaign));
}

// An upload describes the player's whole set of saves. With A, B and C stored, an upload that has
// A with its text and B with a matching checksum writes A, leaves B and deletes C. All of it
// happens in one transaction, so a refusal halfway leaves the set as it was.
std::string Actions::StoreSaves(const Form& form, Outcome& outcome) {
    const Account checked = Authenticate(form);
    outcome.account = checked.id;
    auto upload = ReadUpload(form, settings.salt);
    if (const Refusal* refusal = std::get_if<Refusal>(&upload)) throw Refused{refusal->key, refusal->detail};
    // Refers into upload, which must therefore stay alive until the transaction has run.
    const std::vector<UploadedSave>& saves = std::get<std::vector<UploadedSave>>(upload);
    if (saves.size() > kMostSaves) throw Refused{std::string(kBadRequest), "DataMD5_"};

    store.Run(Store::Access::write, [&](StoreTransaction& tx) {
        const Account account = Reread(tx, checked);
        // Keyed by folded name, so that a save sent in another case still finds its stored one.
        // Entries are taken out as the upload mentions them.
        std::unordered_map<std::string, Save> stored;
        for (Save& save : tx.Saves(account.id)) stored.emplace(Folded(save.name), std::move(save));

        for (const UploadedSave& sent : saves) {
            const auto old = stored.find(Folded(sent.name));
            if (sent.text) {
                const Save save{sent.name, *sent.text, sent.properties};
                tx.PutSave(account.id, save);
                // Runs for saves that came with text; one confirmed by its checksum has not
                // changed, and neither has its campaign.
                if (Folded(save.name).starts_with(kCampaignPrefix)) UpdateCampaign(tx, account, save);
            } else if (old != stored.end() && SaveChecksum(old->second.text, settings.salt) != sent.checksum) {
                // The game believes that we hold another text than we do: taking its word would lose one of them.
                throw Refused{"tCloudErrorChecksum", sent.name};
            }
            // What is still in the map after the loop was not mentioned. Without this line, the
            // saves just written would be deleted below.
            if (old != stored.end()) stored.erase(old);
        }
        // What the upload no longer lists, the player deleted.
        for (const auto& [key, save] : stored) {
            // Uses the name as stored, not the folded key. The campaign goes too, so that none
            // stays listed without its save.
            tx.DeleteSave(account.id, save.name);
            if (const std::optional<Campaign> campaign = tx.CampaignOfSave(account.id, save.name))
                tx.DeleteCampaign(campaign->id);
        }
    });
    return "<SAVE_OK>";
}

std::string Actions::ChangePassword(const Form& form, Outcome& outcome) {
    const Account checked = Authenticate(form);
    outcome.account = checked.id;
    // Like Password, this is the MD5 of what the player typed, in hexadecimal, and is hashed again
    // before it is stored.
    const std::string& credential = Field(form, "NewPassword");
    if (!IsMd5Hex(credential)) throw Refused{std::string(kBadRequest), "NewPassword"};
    const std::string hashed = HashCredential(credential);
    store.Run(Store::Access::write, [&](StoreTransaction& tx) {
        Account account = Reread(tx, checked);
        account.credential = hashed;
        // Otherwise a password mailed earlier could still log in and replace the one just chosen.
        // resetUntil stays, so the ten minutes between mails keep running.
        account.resetCredential.clear();
        tx.UpdateAccount(account);
    });
    return "<CHANGE_OK>";
}

std::string Actions::SendResetPassword(const Form& form) {
    const std::string& mail = Field(form, "Mail");
    if (!IsMail(mail)) throw Refused{std::string(kBadRequest), "Mail"};
    const std::string* sentLang = form.Find("lang");
    const std::string lang = sentLang && *sentLang == "DE" ? "DE" : "EN";

    std::string password;
    // Ten characters, one from each random byte. As 256 is a multiple of 32, every character is
    // equally likely.
    for (unsigned char byte : RandomBytes(10)) password += kResetAlphabet[byte % kResetAlphabet.size()];
    // The game sends the MD5 of a password, so that is what must be hashed for a later login to
    // match.
    const std::string hashed = HashCredential(Md5Hex(password));
    const std::int64_t now = settings.now();

    store.Run(Store::Access::write, [&](StoreTransaction& tx) {
        // The time of the last mail is worked out from resetUntil. One sent at 1000 has resetUntil
        // 87400, and 87400 - 86400 + 600 = 1600: a request at 1599 sends nothing, one at 1600
        // does.
        std::optional<Account> account = tx.AccountByMail(mail);
        // One mail in ten minutes is enough for anyone; more would let a stranger flood the address.
        if (!account || account->resetUntil - kResetLasts + kResetsApart > now) return;
        // Replaces a reset password still pending, so just the newest mail works. The account's
        // own credential is left alone until the new one is used.
        account->resetCredential = hashed;
        account->resetUntil = now + kResetLasts;
        tx.UpdateAccount(*account);
        // Within the transaction, so that a mail that cannot be written leaves no password that nobody has.
        std::filesystem::create_directories(settings.outbox);
        // Time and account id make the file name; with ten minutes between mails, one account does
        // not get the same name twice.
        std::ofstream out(settings.outbox / (std::to_string(now) + "-" + std::to_string(account->id) + ".txt"),
                          std::ios::binary);
        out << ResetMail(*account, lang, password);
        // Flushing here brings out a write error while the transaction can still be undone. It
        // also catches a file that could not be opened, since the stream is then already in a
        // failed state.
        if (!out.flush()) throw StoreError("cannot write the mail");
    });
    // The same answer for an unknown address, so that nobody learns who plays.
    return "<SEND_RESETPASSWORD_OK>";
}

std::string Actions::SetNewsletter(const Form& form, Outcome& outcome) {
    const Account checked = Authenticate(form);
    outcome.account = checked.id;
    const bool agree = FlagField(form, "Newsletter");
    store.Run(Store::Access::write, [&](StoreTransaction& tx) {
        Account account = Reread(tx, checked);
        account.newsletter = agree;
        tx.UpdateAccount(account);
    });
    return "<OK>";
}

std::string Actions::DeleteAccount(const Form& form, Outcome& outcome) {
    const Account checked = Authenticate(form);
    outcome.account = checked.id;
    store.Run(Store::Access::write, [&](StoreTransaction& tx) {
        // If the password changed after Authenticate, this refuses and nothing is deleted.
        Reread(tx, checked);
        tx.DeleteAccount(checked.id);
    });
    return "<OK>";
}

std::string Actions::RedeemCode(const Form& form, Outcome& outcome) {
    const Account checked = Authenticate(form);
    outcome.account = checked.id;
    const std::string& code = Field(form, "Code");
    if (code.empty() || code.size() > 64 || !IsPlainText(code)) throw Refused{std::string(kBadRequest), "Code"};
    std::string product;
    store.Run(Store::Access::write, [&](StoreTransaction& tx) {
        Reread(tx, checked);
        // Looked up before the code is used, so that an unknown code and a used one get different
        // refusals. The product goes into the reply and is not added to the account's grants.
        const std::optional<std::string> granted = tx.CodeProduct(code);
        if (!granted) throw Refused{"tCloudErrorCodeUnknown", ""};
        if (!tx.UseCode(code, checked.id)) throw Refused{"tCloudErrorCodeUsed", ""};
        product = *granted;
    });
    return "<OK><SKU=" + product + ">";
}

// Clears the grants once the game has taken them. If login reported batch 7 and the account now
// holds batch 9, a GrantsId of 7 changes nothing, yet the answer is still "<OK>".
std::string Actions::ResetGrants(const Form& form, Outcome& outcome) {
    const Account checked = Authenticate(form);
    outcome.account = checked.id;
    // The batch that the game gave; without one, whatever the account holds.
    const std::optional<std::int64_t> given =
        form.Find("GrantsId") ? std::optional(IntegerField(form, "GrantsId", 0, INT64_MAX)) : std::nullopt;
    store.Run(Store::Access::write, [&](StoreTransaction& tx) {
        Account account = Reread(tx, checked);
        // A batch granted since the game's login stays for its next one.
        if (given && *given != account.grantsId) return;
        // Both are cleared together: an id of 0 is what makes Login give the next batch a name of
        // its own.
        account.grants.clear();
        account.grantsId = 0;
        tx.UpdateAccount(account);
    });
    return "<OK>";
}

}  // namespace dovrask::server
