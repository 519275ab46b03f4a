/*
 * Answers the game's requests about shared campaigns, player names and the daily challenge scores.
 * The handlers read and check form fields, work on the store inside a transaction, and build a
 * tagged text reply from what the transaction left in local variables. Bad input and forbidden
 * changes end in a thrown Refused rather than in a reply. The rating and difficulty helpers serve
 * both the filtering and sorting of the list and the figures printed in it, so a change to one of
 * them shifts both.
 */
#include <algorithm>
#include <cmath>
#include <random>
#include <unordered_set>

#include "actions.h"
#include "codec.h"

namespace dovrask::server {
namespace {

constexpr int kMostListed = 100, kMostOnlyIds = 50, kLongestName = 24, kMostPoints = 100000;
constexpr int kShownScores = 50;
// A campaign's rating for the order by rating: its votes together with five of three stars, so that one vote of
// five stars does not put a campaign above one that forty players liked.
constexpr double kPriorVotes = 5, kPriorStars = 3;
// The players' word on a campaign's difficulty counts once three have voted.
constexpr int kDifficultyVotes = 3;

std::string Decimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// One vote of five stars gives (5 + 15) / 6 = 3.33, while forty votes of four stars give (160 +
// 15) / 45 = 3.89 and rank higher. Without votes the result is 3, and the divisor is never zero.
double RatingWeight(const Campaign& c) {
    return (c.ratingSum + kPriorVotes * kPriorStars) / (c.ratingCount + kPriorVotes);
}

// Votes of 2, 3 and 3 average 2.67 and show as 3. With only two votes the author's own figure
// stands, brought into 1 to 3.
int ShownDifficulty(const Campaign& c) {
    if (c.difficultyCount < kDifficultyVotes) return std::clamp(c.authorDifficulty, 1, 3);
    return std::clamp(static_cast<int>(std::lround(c.difficultySum / c.difficultyCount)), 1, 3);
}

// Without votes this gives "0.00" instead of dividing by zero.
std::string Average(double sum, int count) {
    return Decimal(count ? sum / count : 0);
}

std::string Item(const Campaign& c) {
    return "id=" + std::to_string(c.id) + ",title=" + c.title + ",account_id=" + std::to_string(c.accountId) +
           ",player_name=" + ToBase64(c.playerName) + ",author_difficulty=" + std::to_string(c.authorDifficulty) +
           ",missions=" + std::to_string(c.missions) + ",nation=" + std::to_string(c.nation) +
           ",rating_cnt=" + std::to_string(c.ratingCount) + ",rating_avrg=" + Average(c.ratingSum, c.ratingCount) +
           ",rating_weight=" + Decimal(RatingWeight(c)) + ",difficulty_cnt=" + std::to_string(c.difficultyCount) +
           ",difficulty_avrg=" + Average(c.difficultySum, c.difficultyCount) +
           ",difficulty_lvl=" + std::to_string(ShownDifficulty(c)) + ",totalgames_cnt=" + std::to_string(c.games) +
           ",totalgames2_cnt=" + std::to_string(c.finished);
}

// Reads "7;9" as 7 and 9. The loop also runs with start equal to the size, so an empty text or a
// trailing ';' yields an empty piece, which is refused. Repeated ids collapse into one, but once
// the set is full any further piece is refused, even a repeated one.
std::unordered_set<std::int64_t> OnlyIds(const std::string& joined) {
    std::unordered_set<std::int64_t> ids;
    for (size_t start = 0; start <= joined.size();) {
        size_t end = joined.find(';', start);
        if (end == joined.npos) end = joined.size();
        const std::optional<std::int64_t> id = ParseInteger(std::string_view(joined).substr(start, end - start));
        if (!id || *id <= 0 || ids.size() >= kMostOnlyIds) throw Refused{std::string(kBadRequest), "OnlyId"};
        ids.insert(*id);
        start = end + 1;
    }
    return ids;
}

// Cuts only spaces; a tab at either end stays in the text.
std::string Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
    return first == text.npos ? "" : std::string(text.substr(first, last - first + 1));
}

// Counts the bytes that are not UTF-8 continuation bytes, so "é" is one character though it takes
// two bytes.
size_t Characters(std::string_view text) {
    return static_cast<size_t>(std::ranges::count_if(text, [](char c) { return (c & 0xc0) != 0x80; }));
}

}  // namespace

// Names and number formats are the same as in Item, so a campaign's figures read alike in both
// replies.
Properties CampaignStatistics(const Campaign& c) {
    return {{"rating_avrg", Average(c.ratingSum, c.ratingCount)},
            {"rating_cnt", std::to_string(c.ratingCount)},
            {"difficulty_avrg", Average(c.difficultySum, c.difficultyCount)},
            {"difficulty_cnt", std::to_string(c.difficultyCount)},
            {"totalgames_cnt", std::to_string(c.games)},
            {"totalgames2_cnt", std::to_string(c.finished)}};
}

// Filters inside the transaction, then sorts, moves the top campaign and cuts out the page on a
// local copy. For Nation -1 and for Difficulty 0 mean no filter.
std::string Actions::ListCampaigns(const Form& form, std::string_view client) {
    const auto nation = IntegerField(form, "Nation", -1, 4), difficulty = IntegerField(form, "Difficulty", 0, 3),
               sort = IntegerField(form, "SortByType", 0, 3), start = IntegerField(form, "StartIndex", 0, 1000000),
               count = IntegerField(form, "MaxCount", 1, kMostListed);
    const std::int64_t topId = form.Has("TopId") ? IntegerField(form, "TopId", 0, INT64_MAX) : 0;
    const std::optional<std::string> author = FromBase64(Field(form, "Author"));
    if (!author) throw Refused{std::string(kBadRequest), "Author"};
    // Left empty when the form has no OnlyId, which means no restriction; a field that is there
    // but blank is refused instead.
    std::optional<std::unordered_set<std::int64_t>> only;
    if (const std::string* ids = form.Find("OnlyId")) only = OnlyIds(*ids);

    std::vector<Campaign> campaigns;
    std::uint64_t seed = 0;
    bool authorUnknown = false;
    // Only the random order stores something, the client's seed, so the other orders make do with
    // read access.
    store.Run(sort == 3 ? Store::Access::write : Store::Access::read, [&](StoreTransaction& tx) {
        const std::optional<Account> writer = tx.AccountByName(*author);
        if (!author->empty() && !writer) {
            authorUnknown = true;
            return;
        }
        campaigns = tx.ListedCampaigns();
        std::erase_if(campaigns, [&](const Campaign& c) {
            // Filters by the difficulty shown, not the author's, so the list agrees with the
            // difficulty_lvl it prints.
            return (nation >= 0 && c.nation != nation) || (difficulty > 0 && ShownDifficulty(c) != difficulty) ||
                   (writer && c.accountId != writer->id) || (only && !only->contains(c.id));
        });
        if (sort != 3) return;
        // A random order holds while the player pages through it, and is drawn anew from its first page.
        const std::optional<std::uint64_t> kept = tx.ListSeed(client);
        // A later page without a kept seed draws one too, since there is no earlier order left to
        // continue.
        seed = start == 0 || !kept ? RandomNumber() : *kept;
        if (start == 0 || !kept) tx.SetListSeed(client, seed, settings.now());
    });
    if (authorUnknown) return "<AUTHOR_NOT_FOUND>";

    switch (sort) {
        case 0:
            // Being stable, the sort leaves campaigns with equal counts in the order the store
            // gave them.
            std::ranges::stable_sort(campaigns, [](const Campaign& a, const Campaign& b) { return a.games > b.games; });
            break;
        case 1:
            std::ranges::stable_sort(campaigns, [](const Campaign& a, const Campaign& b) {
                // Equal weights are settled by the number of votes: no votes and ten votes
                // averaging three stars both weigh 3, and the ten go first.
                return RatingWeight(a) > RatingWeight(b) ||
                       (RatingWeight(a) == RatingWeight(b) && a.ratingCount > b.ratingCount);
            });
            break;
        case 2:
            std::ranges::stable_sort(campaigns, [](const Campaign& a, const Campaign& b) {
                return a.published > b.published || (a.published == b.published && a.id > b.id);
            });
            break;
        default:
            // The shuffle moves positions, not campaigns, so the same seed repeats an order only
            // from the same starting order. Sorting by id provides that; a campaign added or
            // removed between two pages still changes the outcome.
            std::ranges::sort(campaigns, {}, &Campaign::id);
            std::ranges::shuffle(campaigns, std::mt19937_64(seed));
    }
    // The campaign the player flew last stands first, where it is easy to go on with.
    if (const auto top = std::ranges::find(campaigns, topId, &Campaign::id); topId && top != campaigns.end())
        std::rotate(campaigns.begin(), top, top + 1);

    // The count covers the whole filtered list, so the game can work out the pages. The top
    // campaign was moved before the cut: with ids 4, 8, 6 and TopId 6 the order is 6, 4, 8, and no
    // page repeats it while TopId stays the same. A start past the end gives the count alone.
    std::string reply = "<TOTAL_COUNT=" + std::to_string(campaigns.size()) + ">";
    for (auto i = static_cast<size_t>(start); i < campaigns.size() && i < static_cast<size_t>(start + count); ++i)
        reply += "<SAVE>" + Item(campaigns[i]) + "</SAVE>";
    return reply;
}

std::string Actions::GetCampaign(const Form& form) {
    const std::int64_t id = IntegerField(form, "SaveId", 1, INT64_MAX);
    const bool withText = FlagField(form, "RetSave");
    std::optional<Campaign> campaign;
    std::optional<std::string> text;
    // The text is looked up by the campaign's account and save name, in the same transaction that
    // found the campaign.
    store.Run(Store::Access::read, [&](StoreTransaction& tx) {
        campaign = tx.CampaignById(id);
        if (campaign && withText) text = tx.SaveText(campaign->accountId, campaign->saveName);
    });
    // An unknown id, an unlisted campaign and a missing text get the same answer, so the caller
    // cannot tell them apart.
    if (!campaign || !campaign->listed || (withText && !text)) throw Refused{"tCloudErrorNoCampaign", ""};
    return "<PARAMS>" + Item(*campaign) + "</PARAMS>" + (withText ? "<##SAVE>" + *text + "</##SAVE>" : "");
}

std::string Actions::RateCampaign(const Form& form) {
    const std::int64_t id = IntegerField(form, "SaveId", 1, INT64_MAX);
    struct Vote {
        std::int64_t value = 0, previous = -1;
        bool given = false;
    };
    // Either field is enough to make this a vote. A previous value of -1 means no earlier vote; 0
    // lies inside the accepted range but is no vote, so it is refused separately.
    const auto read = [&](const char* name, const char* previousName, int most) {
        Vote vote;
        if (!form.Has(name) && !form.Has(previousName)) return vote;
        vote.given = true;
        vote.value = IntegerField(form, name, 1, most);
        vote.previous = IntegerField(form, previousName, -1, most);
        if (vote.previous == 0) throw Refused{std::string(kBadRequest), previousName};
        return vote;
    };
    // All fields are read before the transaction opens, so a bad one is refused before anything is
    // counted.
    const Vote difficulty = read("Difficulty", "PrevDifficulty", 3), rating = read("Rating", "PrevRating", 5);
    const bool played = form.Has("IncreaseGamesCount") && FlagField(form, "IncreaseGamesCount");
    const bool finished = form.Has("IncreaseGames2Count") && FlagField(form, "IncreaseGames2Count");

    store.Run(Store::Access::write, [&](StoreTransaction& tx) {
        std::optional<Campaign> campaign = tx.CampaignById(id);
        if (!campaign || !campaign->listed) throw Refused{"tCloudErrorNoCampaign", ""};
        // A player who voted before changes the vote; nobody adds a second one. Without a vote to change (as after
        // the counts were reset) the new one counts as a first.
        const auto apply = [](const Vote& vote, int& count, double& sum) {
            if (!vote.given) return;
            // With 4 votes summing to 14, a change from 2 to 5 gives 17 and still 4 votes; a first
            // vote of 5 gives 19 and 5 votes.
            if (vote.previous == -1 || count == 0) {
                ++count;
                sum += static_cast<double>(vote.value);
            } else {
                sum += static_cast<double>(vote.value - vote.previous);
            }
        };
        apply(difficulty, campaign->difficultyCount, campaign->difficultySum);
        apply(rating, campaign->ratingCount, campaign->ratingSum);
        // The earlier vote is the one the form names, so a change can push the sum past what the
        // count allows. With 2 ratings summing to 10, a change from 1 to 5 makes 14 and is brought
        // back to 10. A count of zero forces the sum to zero.
        campaign->difficultySum =
            std::clamp(campaign->difficultySum, 1.0 * campaign->difficultyCount, 3.0 * campaign->difficultyCount);
        campaign->ratingSum = std::clamp(campaign->ratingSum, 1.0 * campaign->ratingCount, 5.0 * campaign->ratingCount);
        // Adds 1 or 0, as the flag is a bool.
        campaign->games += played;
        campaign->finished += finished;
        tx.UpdateCampaign(*campaign);
    });
    return "<SETPARAMS_OK>";
}

std::string Actions::ChangePlayerName(const Form& form, Outcome& outcome) {
    const Account checked = Authenticate(form);
    outcome.account = checked.id;
    const std::string name = Trimmed(Field(form, "PlayerName"));
    // The length is measured after trimming and in characters, not bytes. The forbidden marks are
    // ones that replies and lists use to separate their parts.
    if (name.empty() || Characters(name) > kLongestName || !IsPlainText(name) ||
        name.find_first_of("<>,;=") != name.npos)
        throw Refused{std::string(kBadRequest), "PlayerName"};
    store.Run(Store::Access::write, [&](StoreTransaction& tx) {
        // The ban check and the update work on the account as taken inside this transaction, not
        // on the copy from the login.
        Account account = Reread(tx, checked);
        if (!account.banInfo.empty()) throw Refused{"tCloudErrorBanned", ""};
        // The holder may be the same account, so a player who sends the current name again is not
        // refused.
        if (const std::optional<Account> holder = tx.AccountByName(name); holder && holder->id != account.id)
            throw Refused{"tCloudErrorNameTaken", ""};
        account.playerName = name;
        tx.UpdateAccount(account);
    });
    return "<CHANGENAME_OK>";
}

std::string Actions::AddChallengeScore(const Form& form, Outcome& outcome) {
    const Account checked = Authenticate(form);
    outcome.account = checked.id;
    const auto points = static_cast<int>(IntegerField(form, "Points", 0, kMostPoints));
    // Taken once, so that the day and the time stored with a score agree even around midnight.
    // Dividing by 86400 numbers the days: 172805 falls on day 2. Leaderboard must divide the same
    // way to find these scores.
    const std::int64_t now = settings.now();
    store.Run(Store::Access::write, [&](StoreTransaction& tx) {
        const Account account = Reread(tx, checked);
        if (!account.banInfo.empty()) throw Refused{"tCloudErrorBanned", ""};
        tx.AddScore(now / 86400, account.id, points, 1, now);
    });
    return "";
}

std::string Actions::Leaderboard(const Form& form, Outcome& outcome) {
    const bool withOwn = IntegerField(form, "IncludePlayerScore", 0, 2) == 2;
    std::uint32_t own = 0;
    // A form without Mail and Password is served without a login and leaves own at 0, which the
    // loop below takes as nobody.
    if (form.Has("Mail") || form.Has("Password")) own = outcome.account = Authenticate(form).id;

    std::vector<Score> scores;
    store.Run(Store::Access::read, [&](StoreTransaction& tx) { scores = tx.Scores(settings.now() / 86400); });
    // Fewer games win at equal points, then the earlier first score. The account id comes last so
    // that no two accounts tie and the positions are the same at each request.
    std::ranges::sort(scores, [](const Score& a, const Score& b) {
        if (a.points != b.points) return a.points > b.points;
        if (a.games != b.games) return a.games < b.games;
        return a.firstAt < b.firstAt || (a.firstAt == b.firstAt && a.accountId < b.accountId);
    });
    std::string reply;
    for (size_t i = 0; i < scores.size(); ++i) {
        const Score& s = scores[i];
        // Skips instead of stopping, because the player's own row may come much later. It keeps
        // its true place: index 72 is sent as POSITION=73 after the first fifty.
        if (i >= kShownScores && !(withOwn && own && s.accountId == own)) continue;
        reply += "<SCORE_PLAYER>ACCOUNT_ID=" + std::to_string(s.accountId) + ",NAME=" + ToBase64(s.playerName) +
                 ",POSITION=" + std::to_string(i + 1) + ",POINTS=" + std::to_string(s.points) +
                 ",GAMES=" + std::to_string(s.games) + "</SCORE_PLAYER>";
    }
    return reply;
}

}  // namespace dovrask::server
