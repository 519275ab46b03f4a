#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "form.h"
#include "store.h"

namespace dovrask::server {

struct ActionSettings {
    std::string accessKey;
    std::string salt;
    std::filesystem::path outbox;  // where mails wait, since nothing here sends them
    std::function<std::int64_t()> now = [] {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
};

/// What the log says of a request, besides its status and time.
struct Outcome {
    std::string body;
    std::string action;  // as sent when known, else "-"
    std::uint32_t account = 0;
    std::string refusal;  // the error key, if refused
};

/// A request refused with an error key that the game translates, and an optional detail shown after it.
struct Refused {
    std::string key;
    std::string detail;
};

/// The actions of the endpoint that the game posts its forms to.
class Actions {
public:
    Actions(Store& store, ActionSettings settings) : store(store), settings(std::move(settings)) {}

    /// `client` tells one player's random community order from another's.
    Outcome Handle(const Form& form, std::string_view client);

private:
    std::string Run(std::string_view action, const Form& form, std::string_view client, Outcome& outcome);

    // Accounts and saves.
    std::string Login(const Form& form, Outcome& outcome);
    std::string Register(const Form& form, Outcome& outcome);
    std::string LoadSaves(const Form& form, Outcome& outcome);
    std::string StoreSaves(const Form& form, Outcome& outcome);
    std::string ChangePassword(const Form& form, Outcome& outcome);
    std::string SendResetPassword(const Form& form);
    std::string SetNewsletter(const Form& form, Outcome& outcome);
    std::string DeleteAccount(const Form& form, Outcome& outcome);
    std::string RedeemCode(const Form& form, Outcome& outcome);
    std::string ResetGrants(const Form& form, Outcome& outcome);

    // The community.
    std::string ListCampaigns(const Form& form, std::string_view client);
    std::string GetCampaign(const Form& form);
    std::string RateCampaign(const Form& form);
    std::string ChangePlayerName(const Form& form, Outcome& outcome);
    std::string AddChallengeScore(const Form& form, Outcome& outcome);
    std::string Leaderboard(const Form& form, Outcome& outcome);

    /// The account that Mail and Password name, or a refusal that says the same for a wrong address and a wrong
    /// password. Runs its own read, outside the request's transaction, as checking a credential takes a while.
    Account Authenticate(const Form& form);
    /// Within the request's transaction: the account again, unchanged since `Authenticate`.
    Account Reread(StoreTransaction& store, const Account& checked);
    std::string LoginReply(StoreTransaction& store, const Account& account, const Form& form);
    std::vector<Save> SavesWithStatistics(StoreTransaction& store, std::uint32_t account);
    void UpdateCampaign(StoreTransaction& store, const Account& account, const Save& save);

    Store& store;
    ActionSettings settings;
};

// Field readers shared by the actions: each refuses with "tCloudErrorBadRequest" and the field's name.
const std::string& Field(const Form& form, std::string_view name);
std::int64_t IntegerField(const Form& form, std::string_view name, std::int64_t least, std::int64_t most);
bool FlagField(const Form& form, std::string_view name);

inline constexpr std::string_view kBadRequest = "tCloudErrorBadRequest";

/// What players made of a campaign, as the editor reads it beside the campaign's own save.
Properties CampaignStatistics(const Campaign& campaign);

}  // namespace dovrask::server
