/*
 * Measures the career against a fixed table of goals. Destroyed hulls and solo missions are
 * counted into the career record, while missions, skills, planes and buildings are read live from
 * Player. GetProgress picks the figure for a goal's type and GetProgressF scales it to between 0
 * and 1; at 1 the goal is ready to claim, unless its bit in closed is set. Those bits live in
 * memory alone, so Init_FromInitNationOnClick has to run once the career is in play.
 */
#include "records/achievements.h"

#include "flight/combat/hull.h"
#include "foundation/language/trl.h"
#include "foundation/storage/record_fields.h"
#include "records/picture.h"
#include "records/player.h"

namespace dovrask {
namespace {

using enum eAchievementType;

// The goal divides the progress in GetProgressF, so it must be above zero.
struct Achievement {
    eAchievementType type;
    int goal;
    int reward;
};

// The index names texts and icons, so new ones go at the end.
// clang-format off
constexpr std::array<Achievement, Achievements::Num()> kTable{{
    {destroyPlanes, 25, 30},     {destroyPlanes, 90, 60},     {destroyPlanes, 250, 80},    {destroyPlanes, 500, 100},
    {destroyFighters, 50, 30},   {destroyFighters, 100, 60},  {destroyFighters, 200, 80},  {destroyFighters, 500, 100},
    {destroyBombers, 20, 30},    {destroyBombers, 75, 60},    {destroyBombers, 150, 80},   {destroyBombers, 300, 100},
    {destroyVechicles, 15, 30},  {destroyVechicles, 60, 60},  {destroyVechicles, 110, 80}, {destroyVechicles, 200, 100},
    {destroyShips, 15, 30},      {destroyShips, 40, 60},      {destroyShips, 80, 80},      {destroyShips, 150, 100},
    {destroyStructures, 10, 30}, {destroyStructures, 25, 60}, {destroyStructures, 65, 80}, {destroyStructures, 100, 100},
    {finishMissions, 20, 60},     {finishMissions, 50, 80},     {finishMissions, 100, 100},
    {finishSoloMissions, 10, 60}, {finishSoloMissions, 30, 80}, {finishSoloMissions, 60, 100},
    {skills, 5, 50},              {skills, 15, 70},             {skills, 40, 100},
    {planes, 4, 50},              {planes, 7, 70},              {planes, 10, 100},
    {baloons, 3, 30}, {baloons, 6, 60}, {AA, 3, 30}, {AA, 6, 60},
    {finishMissions, 8, 30}, {finishSoloMissions, 5, 30},
}};
// clang-format on

std::string DescriptionKey(eAchievementType type) {
    // Raises only the first letter, so destroyShips gives tAchievementDestroyShips. Goals of one
    // type share that text and differ in the number filled in.
    const std::string_view name = NameOf(type);
    return fmt::format("tAchievement{}{}", ToUpper(name.substr(0, 1)), name.substr(1));
}

// Planes are told apart by radar type: a diamond counts as a bomber, anything else as a fighter.
// Null means that the hull counts towards no goal.
int* CounterFor(const Hull& hull, AchievementCounters& counters) {
    switch (hull.type) {
        case eHull::vehicle: return &counters.destroyedVechicles;
        case eHull::ship: return &counters.destroyedShips;
        case eHull::building: return &counters.destroyedStructures;
        case eHull::plane:
            return hull.radarType == eRadarType::diamond ? &counters.destroyedBombers : &counters.destroyedFighters;
        default: return nullptr;
    }
}

}  // namespace

std::optional<AchievementCounters> AchievementCounters::Parse(std::string_view text) {
    FieldReader fields(text, '|');
    fields.Text();
    // A braced list is evaluated from left to right, so the pieces land in the order of the
    // struct's fields, and ToText must write them in that order.
    return fields.IfSound(AchievementCounters{fields.Natural(), fields.Natural(), fields.Natural(), fields.Natural(),
                                              fields.Natural(), fields.Natural()});
}

std::string AchievementCounters::ToText() const {
    return FieldWriter('|')
        .Add("Ach", destroyedFighters, destroyedBombers, destroyedShips, destroyedVechicles, destroyedStructures)
        .Add(finishedMissionsSolo)
        .Joined();
}

AchievementCounters& Achievements::Counters() {
    return Player::Career().achievements;
}

// Writes every bit, so claims from the career played before do not carry over. Player::basicMode
// must be set by then, since GetProgress reads it.
void Achievements::Init_FromInitNationOnClick() {
    for (int i = 0; i < Num(); ++i) closed[i] = GetProgressF(i) >= 1;
}

void Achievements::HullDestroyed(const Hull& hull) {
    if (int* counter = CounterFor(hull, Counters())) *counter = AddUp(*counter, 1);
}

void Achievements::EndMission(bool solo) {
    int& flown = Counters().finishedMissionsSolo;
    flown = AddUp(flown, solo);
}

int Achievements::GetProgress(int index) {
    // Holding these at 0 keeps them from becoming ready in basic mode.
    if (Player::basicMode && IsAdvancedModeOnly(GetType(index))) return 0;
    const AchievementCounters& counters = Counters();
    switch (GetType(index)) {
        // Planes have no counter of their own: each fighter or bomber advances these goals as
        // well.
        case destroyPlanes: return AddUp(counters.destroyedFighters, counters.destroyedBombers);
        case destroyFighters: return counters.destroyedFighters;
        case destroyBombers: return counters.destroyedBombers;
        case destroyVechicles: return counters.destroyedVechicles;
        case destroyShips: return counters.destroyedShips;
        case destroyStructures: return counters.destroyedStructures;
        case finishMissions: return Player::Career().finishedMissions;
        case finishSoloMissions: return counters.finishedMissionsSolo;
        case skills: return Player::GetAllSkillsCount();
        case planes: return Player::GetPlanesCount();
        case baloons: return Player::GetBuildingsCount(eBuilding::baloon);
        case AA: return Player::GetBuildingsCount(eBuilding::aa);
        default: return 0;
    }
}

float Achievements::GetProgressF(int index) {
    // The casts avoid integer division, which would give 0 until the goal is met: 20 of 25 is 0.8,
    // and 30 of 25 is clamped to 1.
    return Clamp01(static_cast<float>(GetProgress(index)) / static_cast<float>(kTable[index].goal));
}

// Goals weigh the same whatever their size. In basic mode the seven advanced goals add 0, so the
// total can reach 35 / 42, about 0.83.
float Achievements::GetTotalProgressF() {
    float sum = 0;
    for (int i = 0; i < Num(); ++i) sum += GetProgressF(i);
    return sum / Num();
}

// Goes by index, not by reward. The same index comes back until CloseAchievement marks it.
int Achievements::FindAchievementToClaim() {
    for (int i = 0; i < Num(); ++i) {
        if (IsReadyToClaim(i)) return i;
    }
    return -1;
}

int Achievements::GetReward(int index) {
    return kTable[index].reward;
}

eAchievementType Achievements::GetType(int index) {
    return kTable[index].type;
}

bool Achievements::IsAdvancedModeOnly(eAchievementType type) {
    return type == skills || type == baloons || type == AA;
}

std::string Achievements::GetAName(int index) {
    return Trl::Get(fmt::format("tAchievement_{}", index));
}

std::string Achievements::GetDescription(int index) {
    const int goal = kTable[index].goal;
    // A closed goal reads as fulfilled even if the live figure behind it has fallen since.
    const std::string standing = IsClosed(index) || IsReadyToClaim(index)
                                     ? Trl::Get("tAchievementFullFilled")
                                     : Trl::GetFormat("tAchievementProgress", GetProgress(index), goal);
    return Trl::GetFormat(DescriptionKey(GetType(index)), goal) + '\n' + standing;
}

MaterialPtr Achievements::GetMaterial(int index) {
    return PictureOf(fmt::format("TOKENS/Achievement_{}", index));
}

}  // namespace dovrask
