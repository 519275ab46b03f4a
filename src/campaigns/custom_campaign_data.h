#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "cloud/cloud_save_saves.h"
#include "engine/core/math.h"
#include "foundation/kinds.h"
#include "foundation/nation.h"

namespace dovrask {

enum class eTerrainH;
enum class eWeather;

/// A name in several languages, in the order in which they were added.
class CustomMissionTranslatedText {
public:
    static constexpr std::string_view defLang = "EN";

    CustomMissionTranslatedText() = default;
    explicit CustomMissionTranslatedText(std::string_view english) : editorLang(defLang) { SetText(defLang, english); }

    static std::optional<CustomMissionTranslatedText> Parse(std::string_view text);
    std::string StoreToString() const;

    /// With `retDefault` a missing or empty text gives way to English, then to any other.
    std::string GetText(std::string_view lang, bool retDefault) const;
    std::string GetEditorText() const { return GetText(editorLang, true); }
    std::string GetLocalizedText() const;
    /// True if that changed anything.
    bool SetText(std::string_view lang, std::string_view text);

    std::string editorLang;  // the one in which the author writes

private:
    const std::string* Find(std::string_view lang) const;

    std::vector<std::pair<std::string, std::string>> lang2text;
};

struct CustomMissionTask {
    eTask type = eTask::ignoreEnemy;
    dovrask::eqType eqType = dovrask::eqType::fighter;
    int count = 0;  // in each wave
    int waves = 0;
};

struct CustomMissionPlane {
    std::string prefabID;
    int loadoutID = 0;
    int level = 0;
};

/// A mission that a player has made.
class CustomMissionData {
public:
    static constexpr eTerrainH kCustomHeights{11};
    static constexpr eWeather kNight{6};

    CustomMissionData();

    static std::optional<CustomMissionData> Parse(std::string_view text);
    std::string StoreToString() const;

    CustomMissionTranslatedText missionName{"New mission"};
    int locationID = 1;
    eTerrainH terrainHeightType{1};
    int terrainHeightRSeed;
    Vec3 customTerrainHeight{100};  // with `kCustomHeights`
    eCondition terrainCondition = eCondition::europe;
    eWeather weatherType{2};
    std::vector<CustomMissionTask> tasks;
    std::vector<CustomMissionPlane> planes;
    eNation enemyNation = eNation::us;
};

/// A campaign that a player has made. Its one-line text is the same on the device, in the cloud and in the community.
class CustomCampaignData {
public:
    NESTED_ENUM(eDifficulty, All, Easy, Medium, Hard);
    NESTED_ENUM(eSortBy, CompletedMissions, Rating, New, Random, CompletedCampaigns);

    static constexpr std::string_view saveKeyPrefix = "Custom_";
    static constexpr int minRating = 1;
    static constexpr int maxRating = 5;

    /// None, with a line in the log, for a text that is not a campaign.
    static std::optional<CustomCampaignData> Parse(std::string_view text);
    std::string StoreToString() const;
    /// What the server lists the campaign by; empty for a text that is not a campaign.
    static SaveProperties GetSaveCloudProperties(std::string_view save);

    static std::string KeyOf(int uid) { return std::string(saveKeyPrefix) + std::to_string(uid); }
    /// A new campaign when nothing is stored.
    static std::optional<CustomCampaignData> Load(int uid);
    void Save() const;

    /// The usual one first.
    std::vector<eNation> GetPossibleEnemies() const;
    /// Of this very mission, or -1.
    int GetMissionIndex(const CustomMissionData* mission) const;

    int campaignUID = 0;
    eNation nation = eNation::en;
    CustomMissionTranslatedText campaignName{"New campaign"};
    bool active = false;  // published
    eDifficulty difficulty = eDifficulty::Easy;
    std::vector<std::shared_ptr<CustomMissionData>> missions;

    // Neither is stored.
    bool changed = false;
    std::int64_t guid = 0;  // the community's id
};

}  // namespace dovrask
