/*
 * Turns one career into a text of pieces split by semicolons, and back. The second piece is a
 * short summary that CareerSummary::Of reads without going through the rest; Parse skips it, and
 * ToText works it out afresh. Both sides go through the fields in the same order, and Parse hands
 * out a record only if the reader is still sound at the end.
 */
#include "records/nation_record.h"

#include <numeric>

#include "foundation/storage/record_fields.h"
#include "records/common_record.h"

namespace dovrask {
namespace {

// Keeps the sum of both mission counts in the summary at 2,000,000 or less, well within an int.
constexpr int kMostMissions = 1'000'000;

}  // namespace

CareerSummary CareerSummary::Of(std::string_view record) {
    FieldReader fields(record, ';');
    if (fields.Number() != kSaveVersion) return {};
    FieldReader figures(fields.Text(), '|');
    // Gold can be read as the fourth figure because it comes first in eCash, whose amounts ToText
    // writes after the missions. The other amounts and the skill total that follow are not read.
    return figures.IfSound(CareerSummary{figures.Number(), figures.Number(), figures.Number(), figures.Number()})
        .value_or(CareerSummary{});
}

std::optional<NationRecord> NationRecord::Parse(std::string_view text) {
    FieldReader fields(text, ';');
    if (fields.Number() != kSaveVersion) return std::nullopt;
    fields.Text();  // the summary

    NationRecord record;
    for (int n = fields.Count(); n > 0; --n) {
        record.planes.push_back(std::make_shared<PlayerPlane>(fields.Block<PlayerPlane>()));
    }
    // A career without a plane is rejected as a whole.
    if (record.planes.empty()) return std::nullopt;
    for (int n = fields.Count(); n > 0; --n) record.pilots.push_back(std::make_shared<Pilot>(fields.Block<Pilot>()));
    // These arrays are as long as their enums, so a new enumerator would shift the pieces after
    // them in records already stored.
    fields.Numbers(record.structures, 0, kLargestStoredLevel);
    fields.Numbers(record.skills, 0, kLargestStoredLevel);
    fields.Numbers(record.cash, 0, std::numeric_limits<int>::max());
    record.repairsDone = fields.Number(0, kLargestStoredLevel);
    record.finishedMissions = fields.Number(0, kMostMissions);
    record.tutorialStep = fields.Natural();
    fields.Numbers(record.nextMissions, 0, kMostMissions);
    record.countryID = fields.Number();
    record.premium = fields.Block<PremiumRecord>();
    record.achievements = fields.Block<AchievementCounters>();
    // Pulled into range instead of failing the record, unlike finishedMissions: 2,000,000 becomes
    // 1,000,000.
    record.finishedCustomMissions = std::clamp(fields.NumberOr(0), 0, kMostMissions);
    return fields.IfSound(std::move(record));
}

std::string NationRecord::ToText() const {
    FieldWriter summary('|');
    summary.Add(planes.size(), pilots.size(), finishedMissions + finishedCustomMissions, cash)
        .Add(std::accumulate(skills.begin(), skills.end(), 0));

    FieldWriter fields(';');
    fields.Add(kSaveVersion, summary.Joined(), planes.size());
    for (const PlayerPlanePtr& plane : planes) fields.Add(plane->GetSaveString());
    fields.Add(pilots.size());
    for (const PilotPtr& pilot : pilots) fields.Add(pilot->GetSaveString());
    return fields.Add(structures, skills, cash, repairsDone, finishedMissions, tutorialStep, nextMissions, countryID)
        .Add(premium.ToText(), achievements.ToText(), finishedCustomMissions)
        .Text();
}

}  // namespace dovrask
