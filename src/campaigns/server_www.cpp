/*
 * Sends requests to the community server and turns its text replies into items, pages and rows. A
 * request function fills in an action, its fields and its callbacks through CreateRequest;
 * WhenStarted later chooses between a kept leaderboard, an error and Exchange, which posts the
 * form and hands the reply to Handle. Handle branches on the same action strings, so the constants
 * below tie a request to its parser. A callback is moved out of its member before it is called,
 * and the object is destroyed afterwards. The requests share cachedReplies and the login state in
 * CloudSave_UserSession, whose player name a successful rename updates.
 */
#include "campaigns/server_www.h"

#include "cloud/cloud_save_config.h"
#include "cloud/cloud_save_game_interface.h"
#include "cloud/cloud_save_server_coroutine.h"
#include "cloud/cloud_save_user_session.h"
#include "cloud/cloud_save_utils.h"
#include "engine/core/encoding.h"
#include "engine/core/strings.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/type_builder.h"
#include "foundation/language/trl.h"
#include "foundation/platform/www_wrapper.h"

namespace dovrask {
namespace {

constexpr std::string_view kList = "GetGameSavesListV2";
constexpr std::string_view kDownload = "GetGameSaveV2";
constexpr std::string_view kSetParams = "SetGameSaveParamsV2";
constexpr std::string_view kChangeName = "Multi_ChangePlayerName";
constexpr std::string_view kScore = "CompletedChallangeOfTheDay";
constexpr std::string_view kLeaderboard = "GetChallangeOfTheDayLeaderboard";
constexpr std::string_view kResetGrants = "ResetAddSkuItems";
// How long a leaderboard reply stays usable. The test in WhenStarted is strict, so an entry aged
// exactly 300 is still served.
constexpr float kCacheSeconds = 300;
// Joined drops the ids beyond this count without telling the caller.
constexpr size_t kMostIds = 50;

/// Base64 of UTF-8 text; what does not decode is no text.
std::string Decoded(std::string_view encoded) {
    return FromBase64(encoded).value_or("");
}

// Chooses the parser by the field's own type, so one call form serves the counts and the averages
// in ReadItem. Text that does not parse writes 0 over what the field held, unlike ReadLeaderboard,
// which keeps the old value.
template <class T>
void ReadNumber(std::string_view text, T& into) {
    if constexpr (std::is_floating_point_v<T>) {
        into = ParseFloat(text).value_or(0);
    } else {
        into = ParseInt<T>(text).value_or(0);
    }
}

/// Key and value pairs, with the keys in lower case.
std::vector<std::pair<std::string, std::string>> Pairs(std::string_view block) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const std::string_view piece : Split(block, ',')) {
        // Blank pieces, such as the one after a trailing comma, yield no pair.
        if (Trim(piece).empty()) continue;
        // Splitting at the first mark alone keeps the padding of Base64 values: "Title=QUI=" gives
        // "title" and "QUI=". The Base64 alphabet has no comma either, so encoded text survives
        // the split into pieces.
        const size_t mark = piece.find('=');
        // Without a mark the length is npos, which takes the whole piece as the key; its value is
        // then empty.
        const std::string_view key = piece.substr(0, mark);
        const std::string_view value = mark == piece.npos ? "" : piece.substr(mark + 1);
        pairs.emplace_back(ToLower(Trim(key)), std::string(Trim(value)));
    }
    return pairs;
}

// Ids 7, 8 and 9 become "7;8;9"; an empty span gives empty text.
std::string Joined(std::span<const std::int64_t> ids) {
    std::string joined;
    for (size_t i = 0; i < ids.size() && i < kMostIds; ++i) {
        if (i > 0) joined += ';';
        joined += std::to_string(ids[i]);
    }
    return joined;
}

}  // namespace

void ServerWWW::Describe(TypeBuilder<ServerWWW>& type) {
    type.Method("CancelRequest", &ServerWWW::CancelRequest);
}

// Nothing is sent here. The request functions set their callbacks on the returned reference, which
// works because WhenStarted runs later, in the next frame. Persist keeps the object through a
// scene change in the meantime.
ServerWWW& ServerWWW::CreateRequest(std::string_view action, HttpFields fields, bool needsAccount) {
    Object& object = Object::Create(fmt::format("MultiplayerWWW_{}", action));
    object.Persist();
    ServerWWW& request = object.Add<ServerWWW>();
    request.action = action;
    request.parameters = std::move(fields);
    // Has two effects: WhenStarted refuses the request when nobody is logged in, and Exchange adds
    // the login to the form.
    request.forceCloudSaveLogged = needsAccount;
    return request;
}

ServerWWW& ServerWWW::GetLevelsList(int nation, CustomCampaignData::eDifficulty difficulty,
                                    CustomCampaignData::eSortBy sortBy, std::string_view author,
                                    std::span<const std::int64_t> ids, std::int64_t topId, int start, int count,
                                    ListCallback list, ErrorCallback error) {
    HttpFields fields = {{"Nation", std::to_string(nation)},
                         {"Difficulty", std::to_string(ToInt(difficulty))},
                         {"Author", author.empty() ? "" : ToBase64(author)},
                         {"SortByType", std::to_string(ToInt(sortBy))},
                         {"StartIndex", std::to_string(start)},
                         {"MaxCount", std::to_string(count)}};
    // With no ids the field is left out instead of being sent empty.
    if (!ids.empty()) fields.emplace_back("OnlyId", Joined(ids));
    fields.emplace_back("TopId", std::to_string(topId));
    ServerWWW& request = CreateRequest(kList, std::move(fields), false);
    request.returnCallbackObjInt = std::move(list);
    request.errorCallback = std::move(error);
    return request;
}

// Shares its action with GetLevelSaveParams; RetSave alone tells the two apart. Both replies pass
// through ReadDownload, which leaves `save` empty when there is no text block.
ServerWWW& ServerWWW::GetLevelSave(std::int64_t guid, ItemCallback item, ErrorCallback error) {
    ServerWWW& request = CreateRequest(kDownload, {{"SaveId", std::to_string(guid)}, {"RetSave", "1"}}, false);
    request.returnCallbackObj = std::move(item);
    request.errorCallback = std::move(error);
    return request;
}

ServerWWW& ServerWWW::GetLevelSaveParams(std::int64_t guid, ItemCallback item, ErrorCallback error) {
    ServerWWW& request = CreateRequest(kDownload, {{"SaveId", std::to_string(guid)}, {"RetSave", "0"}}, false);
    request.returnCallbackObj = std::move(item);
    request.errorCallback = std::move(error);
    return request;
}

// The two votes are independent, and a previous vote travels only with its new one. With
// rateDifficulty -1, rateRating 4 and prevRateRating -1 the form carries Rating=4 and
// PrevRating=-1 but neither difficulty field.
ServerWWW& ServerWWW::SetLevelParams(std::int64_t guid, int rateDifficulty, int prevRateDifficulty, int rateRating,
                                     int prevRateRating, bool increaseGamesCount, bool increaseGames2Count,
                                     FlagCallback result, ErrorCallback error) {
    HttpFields fields = {{"SaveId", std::to_string(guid)}};
    // Zero counts as a vote; only negative values hold it back.
    if (rateDifficulty >= 0) {
        fields.emplace_back("Difficulty", std::to_string(rateDifficulty));
        fields.emplace_back("PrevDifficulty", std::to_string(prevRateDifficulty));
    }
    if (rateRating >= 0) {
        fields.emplace_back("Rating", std::to_string(rateRating));
        fields.emplace_back("PrevRating", std::to_string(prevRateRating));
    }
    if (increaseGamesCount) fields.emplace_back("IncreaseGamesCount", "1");
    if (increaseGames2Count) fields.emplace_back("IncreaseGames2Count", "1");
    ServerWWW& request = CreateRequest(kSetParams, std::move(fields), false);
    request.returnCallback = std::move(result);
    request.errorCallback = std::move(error);
    return request;
}

ServerWWW& ServerWWW::ChangePlayerName(std::string_view name, FlagCallback result, ErrorCallback error) {
    // Handle looks this field up again by name and dereferences the result, so the spelling here
    // and there must stay the same.
    ServerWWW& request = CreateRequest(kChangeName, {{"PlayerName", std::string(name)}}, true);
    request.returnCallback = std::move(result);
    request.errorCallback = std::move(error);
    return request;
}

// Fire and forget: no callback is set and Handle has no branch for this action. A reply leaves a
// trace only in the log, when it contains the word "error".
ServerWWW& ServerWWW::SendCustomMissionScore(int points) {
    // The next leaderboard must show these points.
    cachedReplies.clear();
    return CreateRequest(kScore, {{"Points", std::to_string(points)}}, true);
}

// Takes no error callback, so `result` stays silent when the request is refused for want of a
// login or the connection fails.
ServerWWW& ServerWWW::ResetAddSkuItems(std::string_view batch, FlagCallback result) {
    HttpFields fields;
    if (!batch.empty()) fields.emplace_back("GrantsId", std::string(batch));
    ServerWWW& request = CreateRequest(kResetGrants, std::move(fields), true);
    request.returnCallback = std::move(result);
    return request;
}

ServerWWW& ServerWWW::GetCustomMissionsLeaderboard(bool includePlayer, RowsCallback rows, ErrorCallback error) {
    // Asking for the player while logged out falls back to the plain request. The value is part of
    // the parameters that WhenStarted compares, so the two kinds of leaderboard are kept apart in
    // the cache.
    const bool withPlayer = includePlayer && CloudSave_UserSession::IsLoggedIn();
    ServerWWW& request = CreateRequest(kLeaderboard, {{"IncludePlayerScore", withPlayer ? "2" : "0"}}, false);
    request.returnCallbackRows = std::move(rows);
    request.errorCallback = std::move(error);
    return request;
}

void ServerWWW::CancelRequest() {
    // Exchange checks this flag once its wait is over and then skips Handle, so a cancelled rename
    // does not update the session's name either. ReportLater has no such check and relies on the
    // emptied errorCallback.
    cancelRequest = true;
    returnCallback = nullptr;
    returnCallbackObj = nullptr;
    returnCallbackObjInt = nullptr;
    returnCallbackRows = nullptr;
    errorCallback = nullptr;
    object().Destroy();
}

// Returns null for an unknown name. The pointer leads into `parameters` and holds only as long as
// that list is unchanged.
const std::string* ServerWWW::Parameter(std::string_view name) const {
    for (const auto& [field, value] : parameters) {
        if (field == name) return &value;
    }
    return nullptr;
}

void ServerWWW::WhenStarted() {
    // Runs at the start of any request, before the lookup, so the loop below meets only entries
    // that are still fresh.
    std::erase_if(cachedReplies, [](const CachedReply& kept) { return Time::Now() - kept.time > kCacheSeconds; });
    // The lookup comes before the checks for cloud saves, so a kept leaderboard can be shown
    // without them.
    if (action == kLeaderboard) {
        for (const CachedReply& kept : cachedReplies) {
            // The account belongs to the key because the reply may contain the player's own row;
            // after a change of login the old entry no longer matches.
            if (kept.logged_mail == CloudSave_UserSession::logged_email && kept.action == action &&
                kept.parameters == parameters) {
                // The callback that Handle runs may clear cachedReplies, through Forget or
                // SendCustomMissionScore, and `kept` would then dangle. The copy outlives that,
                // and the return below avoids stepping on through a list that may have changed.
                const std::string reply = kept.reply;
                Handle(reply, true);
                object().Destroy();
                return;
            }
        }
    }
    if (!CloudSave_GameInterface::instance) {
        // Both refusals go through ReportLater, so the caller hears of them a frame later and not
        // from within the start of the component.
        Run(ReportLater(ServerWWWErrorCode::CloudSaveNotInitialized));
    } else if (forceCloudSaveLogged && !CloudSave_UserSession::IsLoggedIn()) {
        Run(ReportLater(ServerWWWErrorCode::CloudSaveNotLoggedIn));
    } else {
        Run(Exchange());
    }
}

Routine ServerWWW::ReportLater(ServerWWWErrorCode code) {
    co_await NextFrame();
    Report(code);
    object().Destroy();
}

void ServerWWW::Report(ServerWWWErrorCode code) {
    Log::Info("MultiplayerWWW: ErrorCallback {}", NameOf(code));
    // Moving the callback into a local makes a second call impossible and keeps the function alive
    // while it runs, even if it calls CancelRequest, which clears the members. Handle uses the
    // same pattern.
    if (auto call = std::exchange(errorCallback, nullptr)) call(code);
}

Routine ServerWWW::Exchange() {
    HttpFields form = CloudSave_ServerCoroutine::CommonForm(action);
    // The leaderboard names the player whenever there is one, to mark the own row.
    if (forceCloudSaveLogged || (action == kLeaderboard && CloudSave_UserSession::IsLoggedIn())) {
        form.emplace_back("Mail", CloudSave_Utils::AES_encrypt(CloudSave_UserSession::logged_email));
        form.emplace_back("Password", CloudSave_UserSession::logged_password);
    }
    form.insert(form.end(), parameters.begin(), parameters.end());
    WWWwrapper www(CloudSave_Utils::GetUrlWithSecureProtocol(CloudSave_Config::URLtoServer()), std::move(form), {});
    co_await www;
    // Must come first after the wait, before anything is logged, parsed or reported.
    if (cancelRequest) co_return;
    if (!www.error().empty()) {
        Log::Info("MultiplayerWWW: {} failed: {}", action, www.error());
        Report(ServerWWWErrorCode::ErrorConnectingServer);
    } else {
        const std::string& reply = www.text();
        // This only logs, cut to 200 characters; the reply still goes to Handle, which decides by
        // its own tags.
        if (Contains(ToLower(reply), "error")) Log::Info("MultiplayerWWW: error result: {}", reply.substr(0, 200));
        Handle(reply, false);
    }
    www.Dispose();
    object().Destroy();
}

void ServerWWW::Handle(const std::string& reply, bool cached) {
    if (action == kChangeName) {
        const bool changed = Contains(reply, "<CHANGENAME_OK>");
        // Set before the callback runs, so the callback already sees the new name in the session.
        if (changed) CloudSave_UserSession::logged_player_name = *Parameter("PlayerName");
        if (auto call = std::exchange(returnCallback, nullptr)) call(changed);
    } else if (action == kResetGrants) {
        if (auto call = std::exchange(returnCallback, nullptr)) call(Contains(reply, "<OK>"));
    } else if (action == kSetParams) {
        // The reply is lowered first, so the tag here has to be written in lower case. The two
        // checks above compare the case exactly.
        if (auto call = std::exchange(returnCallback, nullptr)) call(Contains(ToLower(reply), "<setparams_ok>"));
    } else if (action == kDownload) {
        if (auto call = std::exchange(returnCallbackObj, nullptr)) call(ReadDownload(reply));
    } else if (action == kList) {
        auto page = ReadList(reply);
        // An unknown author goes to the error callback and the list callback is not called; a
        // known author without campaigns gives an empty page instead.
        if (!page) return Report(ServerWWWErrorCode::ErrorAuthorNotFound);
        if (auto call = std::exchange(returnCallbackObjInt, nullptr)) call(std::move(page->items), page->total);
    } else if (action == kLeaderboard) {
        // A reply served from the cache is not stored again, so its age runs from the moment it
        // came from the server. The raw text is kept and parsed anew each time, which lets
        // ReadLeaderboard use the current session.
        if (!cached) {
            cachedReplies.push_back({CloudSave_UserSession::logged_email, action, parameters, reply, Time::Now()});
        }
        if (auto call = std::exchange(returnCallbackRows, nullptr)) call(ReadLeaderboard(reply));
    }
}

// Keys arrive in lower case from Pairs, unknown ones are ignored, and the last of a repeated key
// wins. "Id=42,Missions=3,Rating_Avrg=4.5" gives guid 42, missions 3 and rating_avrg 4.5, with the
// other numbers left at 0.
ServerCustomCampaignItem ServerWWW::ReadItem(std::string_view block) {
    ServerCustomCampaignItem item;
    item.trlTitle = CustomMissionTranslatedText("");
    for (const auto& [key, value] : Pairs(block)) {
        if (key == "id") {
            ReadNumber(value, item.guid);
        } else if (key == "title") {
            item.trlTitle =
                CustomMissionTranslatedText::Parse(Decoded(value)).value_or(CustomMissionTranslatedText(""));
        } else if (key == "account_id") {
            ReadNumber(value, item.account_id);
        } else if (key == "player_name") {
            item.player_name = Decoded(value);
        } else if (key == "author_difficulty") {
            ReadNumber(value, item.author_difficulty);
        } else if (key == "missions") {
            ReadNumber(value, item.missions);
        } else if (key == "nation") {
            ReadNumber(value, item.nation);
        } else if (key == "rating_cnt") {
            ReadNumber(value, item.rating_cnt);
        } else if (key == "rating_avrg") {
            ReadNumber(value, item.rating_avrg);
        } else if (key == "rating_weight") {
            ReadNumber(value, item.rating_weight);
        } else if (key == "difficulty_cnt") {
            ReadNumber(value, item.difficulty_cnt);
        } else if (key == "difficulty_avrg") {
            ReadNumber(value, item.difficulty_avrg);
        } else if (key == "difficulty_lvl") {
            ReadNumber(value, item.difficulty_lvl);
        } else if (key == "totalgames_cnt") {
            ReadNumber(value, item.totalgames_cnt);
        } else if (key == "totalgames2_cnt") {
            ReadNumber(value, item.totalgames2_cnt);
        }
    }
    return item;
}

std::optional<ServerWWW::ListReply> ServerWWW::ReadList(std::string_view reply) {
    if (Contains(ToLower(reply), "<author_not_found>")) return std::nullopt;
    // The total is read from its own tag and is independent of how many items this page holds.
    ListReply page{.total = CloudSave_Utils::GetIntValueOfTag(reply, "<TOTAL_COUNT=").value_or(-1)};
    for (const std::string& block : CloudSave_Utils::GetValuesInsideTags(reply, "SAVE"))
        page.items.push_back(ReadItem(block));
    return page;
}

std::optional<ServerCustomCampaignItem> ServerWWW::ReadDownload(std::string_view reply) {
    const auto params = CloudSave_Utils::GetValueInsideTag(reply, "PARAMS");
    // The figures are required, the campaign's text is not: without PARAMS even a reply with a
    // save block yields nothing.
    if (!params) return std::nullopt;
    ServerCustomCampaignItem item = ReadItem(*params);
    if (const auto save = CloudSave_Utils::GetValueInsideTag(reply, "##SAVE")) item.save = *save;
    return item;
}

std::vector<LeaderboardScore> ServerWWW::ReadLeaderboard(std::string_view reply) {
    const auto noName = [](std::uint32_t id) {
        return Trl::GetFormat("tCommunityLeaderboardPlayerNoName", std::to_string(id));
    };
    std::vector<LeaderboardScore> rows;
    for (const std::string& block : CloudSave_Utils::GetValuesInsideTags(reply, "SCORE_PLAYER")) {
        LeaderboardScore row;
        for (const auto& [key, value] : Pairs(block)) {
            const auto number = ParseInt(value);
            // Accounts and clans share the row type: either id lands in account_id, and a clan's
            // tag takes the place of the name.
            if (key == "account_id" || key == "clan_id") {
                if (const auto id = ParseInt<std::uint32_t>(value)) row.account_id = *id;
            } else if (key == "name") {
                row.playerName = Decoded(value);
            } else if (key == "tag") {
                row.playerName = value;
            } else if (key.starts_with("games")) {
                row.gamesCnt = number.value_or(row.gamesCnt);
            } else if (key == "points") {
                row.points = number.value_or(row.points);
            } else if (key == "position") {
                row.position = number.value_or(row.position);
            }
        }
        // Id 0 stands for none, so a block whose id is absent or unreadable is dropped.
        if (row.account_id == 0) continue;
        const auto earlier = std::ranges::find(rows, row.account_id, &LeaderboardScore::account_id);
        // A repeated id updates the row already listed, which keeps its name and its place in the
        // list. If id 7 comes with position 3 and 50 points and again with position 2 and 80
        // points, one row remains, with position 2 and 80 points.
        if (earlier != rows.end()) {
            earlier->position = row.position;
            earlier->points = row.points;
            earlier->gamesCnt = row.gamesCnt;
            continue;
        }
        if (row.playerName.empty()) row.playerName = noName(row.account_id);
        rows.push_back(std::move(row));
    }
    // Added whether or not the request asked for the player. Position 0 marks the row as not
    // placed, and it stands last, so a view that sorts by position has to treat 0 apart.
    const std::uint32_t own = CloudSave_UserSession::logged_account_id;
    if (own != 0 && std::ranges::find(rows, own, &LeaderboardScore::account_id) == rows.end()) {
        const std::string& name = CloudSave_UserSession::logged_player_name;
        rows.push_back({own, name.empty() ? noName(own) : name, 0, 0, 0});
    }
    return rows;
}

}  // namespace dovrask
