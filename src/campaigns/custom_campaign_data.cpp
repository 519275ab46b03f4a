/*
 * Turns campaigns, their missions and their names into one line of text and back. The formats
 * nest, each with its own separator: '|' between a campaign's fields, ';' within a mission and '#'
 * within a translated name. Each Parse reads the fields in the order in which its StoreToString
 * writes them, so the two must change together. Load and Save tie the campaign's text to the
 * storage key made from its id.
 */
#include "campaigns/custom_campaign_data.h"

#include <utility>

#include "engine/core/encoding.h"
#include "engine/core/random.h"
#include "foundation/language/trl.h"
#include "foundation/settings/mui_data.h"
#include "foundation/storage/record_fields.h"
#include "foundation/storage/save_wrapper.h"

namespace dovrask {
namespace {

constexpr int kLargestSeed = 999999;

// A separator typed into a name would split it and shift all the fields behind it, so "A;B|C" is
// stored as "A B C".
std::string WithoutSeparators(std::string text) {
    std::ranges::replace_if(
        text, [](char c) { return c == ';' || c == '|' || c == '#'; }, ' ');
    return text;
}

/// Halves go away from zero. In double, so that no height near the largest float becomes infinite on the way.
std::string OneDecimal(float value) {
    // For example, 0.25 becomes 2.5, rounds to 3 and is written as "0.3"; -0.25 becomes "-0.3".
    return fmt::format("{:.1f}", std::round(static_cast<double>(value) * 10) / 10);
}

float ReadHeight(FieldReader& fields) {
    // Commas are dropped before parsing, so "1,234.5" reads as 1234.5. A text that still is no
    // number marks the reader as failed, and the 0 returned only fills the place.
    const std::optional<float> height = ParseFloat(Replace(fields.Text(), ",", ""));
    if (!height) fields.Fail();
    return height.value_or(0);
}

}  // namespace

std::optional<CustomMissionTranslatedText> CustomMissionTranslatedText::Parse(std::string_view text) {
    FieldReader fields(text, '#');
    // A text without '#' is a plain name and counts as English. "DE#DE#Angriff#EN#Raid", by
    // contrast, has German as the author's language and then two pairs of language and text.
    if (fields.Left() == 1) return CustomMissionTranslatedText(text);
    CustomMissionTranslatedText name;
    name.editorLang = fields.Text();
    // Takes whole pairs only; a single field left at the end is ignored.
    while (fields.Left() >= 2) {
        const std::string_view lang = fields.Text();
        // SetText would quietly replace the first text of a repeated language, so the name is
        // refused instead.
        if (name.Find(lang)) return std::nullopt;
        name.SetText(lang, fields.Text());
    }
    return name;
}

std::string CustomMissionTranslatedText::StoreToString() const {
    FieldWriter fields('#');
    fields.Add(editorLang);
    for (const auto& [lang, text] : lang2text) fields.Add(lang, WithoutSeparators(text));
    // Without texts the language keeps its mark, or it would read back as a name of its own.
    return lang2text.empty() ? fields.Text() : fields.Joined();
}

const std::string* CustomMissionTranslatedText::Find(std::string_view lang) const {
    for (const auto& [code, text] : lang2text) {
        if (code == lang) return &text;
    }
    return nullptr;
}

// For instance, a name with only the German text "Angriff" gives "Angriff" when French is asked
// for with `retDefault`, and an empty text without it.
std::string CustomMissionTranslatedText::GetText(std::string_view lang, bool retDefault) const {
    const std::string* wanted = Find(lang);
    if (wanted && !wanted->empty()) return *wanted;
    if (!retDefault) return "";
    if (const std::string* english = Find(defLang)) return *english;
    for (const auto& [code, text] : lang2text) {
        if (!text.empty()) return text;
    }
    return "???";
}

std::string CustomMissionTranslatedText::GetLocalizedText() const {
    // With the setting off, English is asked for whatever the current language, and the usual
    // fallbacks still apply.
    return GetText(MUI_data::Get(eCheck::translateCommunityTexts) ? Trl::GetCurrentLanguageCode() : defLang, true);
}

bool CustomMissionTranslatedText::SetText(std::string_view lang, std::string_view text) {
    for (auto& [code, old] : lang2text) {
        // The exchange stores the new text and hands back the old one for the comparison, so
        // setting the same text again returns false.
        if (code == lang) return std::exchange(old, text) != text;
    }
    // A new language goes to the end, which keeps the order of adding, and counts as a change even
    // when its text is empty.
    lang2text.emplace_back(lang, text);
    return true;
}

// The seed has no default in the class, so it is drawn here; Parse then overwrites it with the
// stored one.
CustomMissionData::CustomMissionData() : terrainHeightRSeed(Random::Between(0, kLargestSeed)) {}

std::optional<CustomMissionData> CustomMissionData::Parse(std::string_view text) {
    FieldReader fields(text, ';');
    CustomMissionData mission;
    mission.missionName = fields.Block<CustomMissionTranslatedText>();
    mission.locationID = fields.Number();
    // Out of range or not, the kinds are carried as written; the check before a flight or an edit refuses them.
    mission.terrainHeightType = eTerrainH{fields.Number()};
    mission.terrainHeightRSeed = fields.Number();
    if (mission.terrainHeightType == kCustomHeights) {
        // Braces evaluate their parts from left to right, which keeps the reads in field order.
        // The arguments of an ordinary function call would have no such guarantee. The tasks and
        // planes below rely on the same rule.
        mission.customTerrainHeight = {ReadHeight(fields), ReadHeight(fields), ReadHeight(fields)};
    }
    mission.terrainCondition = eCondition{fields.Number()};
    mission.weatherType = eWeather{fields.Number()};
    for (int n = fields.Count(4); n > 0; --n) {
        mission.tasks.push_back({eTask{fields.Number()}, eqType{fields.Number()}, fields.Natural(), fields.Natural()});
    }
    for (int n = fields.Count(3); n > 0; --n) {
        mission.planes.push_back({std::string(fields.Text()), fields.Number(), fields.Number()});
    }
    // CustomCampaignData::Parse checks this enemy against the campaign's nation afterwards.
    mission.enemyNation = eNation{fields.NumberOr(0)};
    return fields.IfSound(std::move(mission));
}

std::string CustomMissionData::StoreToString() const {
    FieldWriter fields(';');
    // Two tasks and one plane make 20 fields: 4 here, 3 up to the task count, 8 for the tasks, 1
    // for the plane count, 3 for the plane and 1 for the enemy. Custom heights add 3 more, and
    // only under that height type does Parse expect them.
    fields.Add(missionName.StoreToString(), locationID, terrainHeightType, terrainHeightRSeed);
    if (terrainHeightType == kCustomHeights) {
        for (int axis = 0; axis < 3; ++axis) fields.Add(OneDecimal(customTerrainHeight[axis]));
    }
    fields.Add(terrainCondition, weatherType, tasks.size());
    for (const CustomMissionTask& task : tasks) fields.Add(task.type, task.eqType, task.count, task.waves);
    fields.Add(planes.size());
    for (const CustomMissionPlane& plane : planes) fields.Add(plane.prefabID, plane.loadoutID, plane.level);
    return fields.Add(enemyNation).Joined();
}

std::optional<CustomCampaignData> CustomCampaignData::Parse(std::string_view text) {
    FieldReader fields(text, '|');
    CustomCampaignData campaign;
    campaign.campaignUID = fields.Number();
    campaign.nation = eNation{fields.Number(0, ToInt(eNation::num) - 1)};
    campaign.campaignName = fields.Block<CustomMissionTranslatedText>();
    campaign.active = fields.Flag();
    campaign.difficulty = eDifficulty{fields.Number()};

    // The nation has to be read before this, since the list of enemies follows from it.
    const std::vector<eNation> enemies = campaign.GetPossibleEnemies();
    for (int n = fields.Count(); n > 0; --n) {
        auto& mission =
            campaign.missions.emplace_back(std::make_shared<CustomMissionData>(fields.Block<CustomMissionData>()));
        if (std::ranges::count(enemies, mission->enemyNation)) continue;
        // In a German campaign an American enemy stays, but a Japanese one becomes the first of
        // the list, the Russian. The flag then tells that the campaign no longer matches its
        // stored text.
        mission->enemyNation = enemies.front();
        campaign.changed = true;
    }
    if (fields.Failed()) Log::Warning("A custom campaign cannot be read: {}", text.substr(0, 60));
    return fields.IfSound(std::move(campaign));
}

std::string CustomCampaignData::StoreToString() const {
    FieldWriter fields('|');
    fields.Add(campaignUID, nation, campaignName.StoreToString(), active, difficulty, missions.size());
    for (const auto& mission : missions) fields.Add(mission->StoreToString());
    return fields.Joined();
}

SaveProperties CustomCampaignData::GetSaveCloudProperties(std::string_view save) {
    const auto campaign = Parse(save);
    if (!campaign) return {};
    // The title is the third field as stored, with its '#' marks and all its languages, in Base64.
    // Parse has succeeded by now, so that field exists.
    return {{"active", campaign->active ? "1" : "0"},
            {"title", ToBase64(Split(save, '|')[2])},
            {"author_difficulty", std::to_string(ToInt(campaign->difficulty))},
            {"missions", std::to_string(campaign->missions.size())},
            {"nation", std::to_string(ToInt(campaign->nation))}};
}

std::optional<CustomCampaignData> CustomCampaignData::Load(int uid) {
    const std::string text = SaveWrapper::GetString(KeyOf(uid));
    // A new campaign keeps the id 0 rather than `uid`, so SaveCampaign would give it an id from
    // the counter.
    return text.empty() ? CustomCampaignData() : Parse(text);
}

void CustomCampaignData::Save() const {
    // The key comes from campaignUID, which must be set by now; SaveCampaign sees to that.
    SaveWrapper::SetString(KeyOf(campaignUID), StoreToString());
    SaveWrapper::Save();
}

std::vector<eNation> CustomCampaignData::GetPossibleEnemies() const {
    using enum eNation;
    // The order matters, as Parse puts the first entry in place of an enemy that does not fit.
    switch (nation) {
        case us: return {jap, ger};
        case en: return {ger, jap};
        case rus: return {ger};
        case ger: return {rus, en, us};
        case jap: return {us, en};
        default: return {};
    }
}

int CustomCampaignData::GetMissionIndex(const CustomMissionData* mission) const {
    // Compares addresses, not contents, so a copy with equal fields is not found.
    const auto found = std::ranges::find(missions, mission, &std::shared_ptr<CustomMissionData>::get);
    return found == missions.end() ? -1 : static_cast<int>(found - missions.begin());
}

}  // namespace dovrask
