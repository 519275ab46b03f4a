/*
 * Turns a career's extras into text fields and back, and keeps boosters and tokens in slots that
 * are used again. Parse takes the sections in the fixed order in which ToText writes them, so the
 * two must change together. Loaded items pass through the same Add methods as new ones, so the
 * slot limits hold for both. Nothing counts a booster down: its end is worked out from the clock
 * when asked.
 */
#include "records/premium_record.h"

#include <algorithm>

#include "engine/core/log.h"
#include "foundation/storage/record_fields.h"

namespace dovrask {
namespace {

constexpr size_t kTokenSlots = 1024;
constexpr size_t kBoosterSlots = 32;
constexpr int kBoosterFields = 5;
constexpr int kChallengeFields = 6;
constexpr int kLongestBoosterMinutes = 100'000'000;
constexpr auto kWithdrawnToken = static_cast<eToken>(13);  // old records may still hold it

/// False if the block ends among them.
bool ReadBoosters(FieldReader& fields, PremiumRecord& record) {
    const int count = fields.Number(0, static_cast<int>(kTokenSlots));
    // Looks ahead before any booster is taken. If the count says 2 but "DC" stands after 5 fields,
    // those 5 are dropped and reading goes on at "DC" without boosters; if the text ends first,
    // all of it is used up and the result is false.
    for (int i = 0; i < count * kBoosterFields; ++i) {
        if (i < fields.Left() && fields.Peek(i) != "DC") continue;
        Log::Error("Broken boosters save");
        for (; i > 0; --i) fields.Text();
        return fields.Left() > 0;
    }
    for (int i = 0; i < count; ++i) {
        // Braces evaluate these calls from left to right, so they take the fields in the order of
        // the text.
        record.Add(TimedBooster{static_cast<eBooster>(fields.Number()), fields.Number(0, 59), fields.Number(0, 23),
                                fields.Number(0, 31), fields.Number(0, kLongestBoosterMinutes)});
    }
    return true;
}

/// Steps over a marker such as "DC", if so many fields follow it.
bool Enter(FieldReader& fields, int fieldsAfter = 1) {
    // The marker counts too: "DC" with 6 fields after it needs at least 7 left.
    if (fields.Left() <= fieldsAfter) return false;
    fields.Text();
    return true;
}

void ReadSections(FieldReader& fields, PremiumRecord& record) {
    if (!Enter(fields) || !ReadBoosters(fields, record) || !Enter(fields, kChallengeFields)) return;
    record.challenge = {
        static_cast<eDailyChallenge>(fields.Number()), fields.Number(), fields.Number(), fields.Number(),
        fields.Number(0, kLongestBoosterMinutes),      fields.Number()};
    if (!Enter(fields)) return;
    for (int n = fields.Natural(); n > 0 && fields.Left() > 0; --n) record.Add(static_cast<eToken>(fields.Natural()));
    if (Enter(fields)) record.colorEditorLevel = fields.Number();
    if (Enter(fields)) record.bank = fields.Natural();
}

template <class T, class FreeTest>
void PutInFreeSlot(std::vector<T>& slots, size_t mostSlots, const T& item, FreeTest isFree) {
    // A free slot is filled before the list grows, and the other items keep their places.
    if (const auto slot = std::ranges::find_if(slots, isFree); slot != slots.end()) {
        *slot = item;
    } else if (slots.size() < mostSlots) {
        slots.push_back(item);
    }
}

}  // namespace

int TimedBooster::TimeToEnd(const DateTime& now) const {
    // From day 28, 10:00 to day 2, 09:30 makes 2 - 28 + 30 = 4 days, so (96 + 9 - 10) * 60 + 30 =
    // 5730 minutes have passed.
    const int days = now.day - startDay + (now.day < startDay ? 30 : 0);
    const int elapsed = (days * 24 + now.hour - startHour) * 60 + now.minute - startMin;
    return std::max(time - elapsed, 0);
}

float TimedBooster::Progress() const {
    // A booster without a length counts as complete, which also avoids a division by zero.
    return time > 0 ? static_cast<float>(time - TimeToEnd()) / static_cast<float>(time) : 1;
}

std::optional<PremiumRecord> PremiumRecord::Parse(std::string_view text) {
    FieldReader fields(text, '|');
    PremiumRecord record;
    record.lastPremiumMissionDay = fields.DropEnding().Number();
    ReadSections(fields, record);
    return fields.IfSound(record);
}

std::string PremiumRecord::ToText() const {
    // Copies are thinned out, so the record in play keeps its slots. The clock is read once, and
    // all boosters are judged by the same moment.
    std::vector<TimedBooster> running = boosters;
    std::erase_if(running, [now = Clock::Local()](const TimedBooster& booster) { return booster.Expired(now); });
    std::vector<eToken> owned = tokens;
    std::erase(owned, eToken::none);

    FieldWriter fields('|');
    fields.Add(lastPremiumMissionDay, "B", running.size());
    for (const TimedBooster& b : running) fields.Add(b.type, b.startMin, b.startHour, b.startDay, b.time);
    const DailyChallenge& c = challenge;
    fields.Add("DC", c.type, c.goal, c.progress, c.day, c.finished, c.reward);
    return fields.Add("T").AddCounted(owned).Add("CE", colorEditorLevel, "BK", bank).Text();
}

void PremiumRecord::Add(eToken token) {
    // Reading comes through here as well, so the token drops out of an old record on loading.
    if (token == kWithdrawnToken) return;
    PutInFreeSlot(tokens, kTokenSlots, token, [](eToken slot) { return slot == eToken::none; });
}

void PremiumRecord::Add(const TimedBooster& booster) {
    PutInFreeSlot(boosters, kBoosterSlots, booster, [](const TimedBooster& slot) { return slot.Expired(); });
}

}  // namespace dovrask
