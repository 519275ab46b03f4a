#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "campaigns/custom_campaign_data.h"
#include "engine/platform/http.h"
#include "engine/scene/component.h"

namespace dovrask {

NAMED_ENUM(ServerWWWErrorCode, CloudSaveNotInitialized, CloudSaveNotLoggedIn, ErrorConnectingServer,
           ErrorAuthorNotFound);

/// A published campaign as the community lists it.
struct ServerCustomCampaignItem {
    std::int64_t guid = 0;
    CustomMissionTranslatedText trlTitle;
    int account_id = 0;
    std::string player_name;
    int author_difficulty = 0;
    int missions = 0;
    int nation = 0;
    int rating_cnt = 0;
    float rating_avrg = 0;
    float rating_weight = 0;
    int difficulty_cnt = 0;
    float difficulty_avrg = 0;
    int difficulty_lvl = 0;
    int totalgames_cnt = 0;
    int totalgames2_cnt = 0;
    std::string save;  // the campaign's text, when it was downloaded
};

/// One row of the daily challenge.
struct LeaderboardScore {
    std::uint32_t account_id = 0;
    std::string playerName;
    int position = 0;  // 0: not placed
    int gamesCnt = 0;
    int points = 0;
};

/// One exchange with the community's side of the game's server. It lives on an object of its own that outlasts a scene
/// change, starts in the next frame, calls back once and destroys itself.
class ServerWWW final : public Component {
public:
    static void Describe(TypeBuilder<ServerWWW>& type);

    using ListCallback = std::function<void(std::vector<ServerCustomCampaignItem> items, int total)>;
    using ItemCallback = std::function<void(std::optional<ServerCustomCampaignItem> item)>;
    using FlagCallback = std::function<void(bool ok)>;
    using RowsCallback = std::function<void(std::vector<LeaderboardScore> rows)>;
    using ErrorCallback = std::function<void(ServerWWWErrorCode code)>;

    /// `nation` -1 for all, `ids` to list only those (the first 50), `topId` to put one first.
    static ServerWWW& GetLevelsList(int nation, CustomCampaignData::eDifficulty difficulty,
                                    CustomCampaignData::eSortBy sortBy, std::string_view author,
                                    std::span<const std::int64_t> ids, std::int64_t topId, int start, int count,
                                    ListCallback list, ErrorCallback error = {});
    static ServerWWW& GetLevelSave(std::int64_t guid, ItemCallback item, ErrorCallback error = {});
    static ServerWWW& GetLevelSaveParams(std::int64_t guid, ItemCallback item, ErrorCallback error = {});
    /// A vote below 0 is not sent; a previous one of -1 means that there was none.
    static ServerWWW& SetLevelParams(std::int64_t guid, int rateDifficulty, int prevRateDifficulty, int rateRating,
                                     int prevRateRating, bool increaseGamesCount, bool increaseGames2Count,
                                     FlagCallback result = {}, ErrorCallback error = {});
    static ServerWWW& ChangePlayerName(std::string_view name, FlagCallback result, ErrorCallback error = {});
    static ServerWWW& SendCustomMissionScore(int points);
    static ServerWWW& GetCustomMissionsLeaderboard(bool includePlayer, RowsCallback rows, ErrorCallback error = {});
    /// Empties the account's list of products that the server grants at login, if it still holds the batch of that
    /// name (any batch when it has none); `result` hears whether the server answered that it did.
    static ServerWWW& ResetAddSkuItems(std::string_view batch, FlagCallback result = {});

    /// Nothing of it is called any more.
    void CancelRequest();

    /// An item block of a list or of a download.
    static ServerCustomCampaignItem ReadItem(std::string_view block);
    /// A page of the list and the total, -1 when the reply gives none; none when the author is not known.
    struct ListReply {
        std::vector<ServerCustomCampaignItem> items;
        int total = -1;
    };
    static std::optional<ListReply> ReadList(std::string_view reply);
    /// A downloaded campaign with its text when the reply holds one; none without its figures.
    static std::optional<ServerCustomCampaignItem> ReadDownload(std::string_view reply);
    /// The rows of a leaderboard, with the logged-in player's own when the server gave none.
    static std::vector<LeaderboardScore> ReadLeaderboard(std::string_view reply);

    /// Forgets the kept leaderboards.
    static void Forget() { cachedReplies.clear(); }

private:
    struct CachedReply {
        std::string logged_mail;
        std::string action;
        HttpFields parameters;
        std::string reply;
        float time = 0;
    };

    static ServerWWW& CreateRequest(std::string_view action, HttpFields fields, bool needsAccount);
    void WhenStarted() override;
    Routine Exchange();
    Routine ReportLater(ServerWWWErrorCode code);
    void Report(ServerWWWErrorCode code);
    void Handle(const std::string& reply, bool cached);
    const std::string* Parameter(std::string_view name) const;

    std::string action;
    HttpFields parameters;
    bool forceCloudSaveLogged = false;
    FlagCallback returnCallback;
    ItemCallback returnCallbackObj;
    ListCallback returnCallbackObjInt;
    RowsCallback returnCallbackRows;
    ErrorCallback errorCallback;
    bool cancelRequest = false;

    static inline std::vector<CachedReply> cachedReplies;
};

}  // namespace dovrask
