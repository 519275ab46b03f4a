/*
 * Describes the regions where missions take place and picks among them. A country says which
 * terrain it has and draws place names from translated lists whose keys end in its name. A
 * nation's campaign holds regions to attack and to defend, and falls back on the nation's own
 * country when a search or a choice finds nothing. The Validate methods report absent texts and
 * empty region lists.
 */
#include "missions/generation/country.h"

#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/scene/findings.h"
#include "engine/scene/type_builder.h"
#include "foundation/language/trl.h"
#include "foundation/nation.h"
#include "foundation/settings/mui_data.h"
#include "world/location/location.h"

namespace dovrask {

void Country::Describe(TypeBuilder<Country>& type) {
    type.Field("countryName", &Country::countryName)
        .Field("countryID", &Country::countryID)
        .Field("condition", &Country::condition)
        .Field("nations", &Country::nations)
        .Field("requiredValidMissionType", &Country::requiredValidMissionType)
        .Field("land", &Country::land)
        .Field("river", &Country::river)
        .Field("delta", &Country::delta)
        .Field("seashore", &Country::seashore)
        .Field("strait", &Country::strait)
        .Field("island", &Country::island)
        .Field("islands", &Country::islands)
        .Field("sea", &Country::sea)
        .Field("canal", &Country::canal);
}

void Country::Validate(Findings& findings) const {
    // Each key is required only if its flag is true: a country "north" with a sea needs
    // "tSeas_north", one without a sea doesn't.
    const std::pair<bool, std::string> texts[] = {
        {true, "tRegion_"},    {true, "t_FlyOver_"},  {true, "tTowns_"},           {sea, "tSeas_"},
        {strait, "tStraits_"}, {island, "tIslands_"}, {islands, "tArchipelagos_"}, {canal, "tCanal_"}};
    for (const auto& [needed, prefix] : texts) {
        if (needed) findings.RequireTextKey(prefix + countryName);
    }
}

bool Country::HasTerrain(eTerrainType terrain) const {
    // The terrain's number is the index, so this order must match eTerrainType. Values beyond the
    // list give false instead of reading past its end.
    const std::array found{land, river, delta, seashore, strait, island, islands, sea, canal};
    return static_cast<size_t>(terrain) < found.size() && found[ToInt(terrain)];
}

std::string Country::GetAreaName(std::string_view list) const {
    constexpr std::string_view kIdeographicComma = "\u3001";
    const std::string key = std::string(list) + countryName;
    if (!Trl::Has(key)) return "";

    // Lists in this mode may use the ideographic comma, which the split below wouldn't recognise.
    const std::string names = MUI_data::lineBreakCH ? Replace(Trl::Get(key), kIdeographicComma, ",") : Trl::Get(key);
    // The choices point into names, which must stay alive until the picked one is copied. From
    // "Ford, Mill" the second choice is " Mill", hence the trim.
    const std::vector<std::string_view> choices = Split(names, ',');
    return std::string(Trim(Random::Pick(choices)));
}

void NationCampaign::Describe(TypeBuilder<NationCampaign>& type) {
    type.Field("attackRegions", &NationCampaign::attackRegions).Field("defendRegions", &NationCampaign::defendRegions);
}

void NationCampaign::Validate(Findings& findings) const {
    findings.Require(!attackRegions.empty() && !defendRegions.empty(), "needs a region to attack and one to defend");
}

Country* NationCampaign::GetCountryByID(int id) const {
    // Regions to defend are searched first, so they win if an ID occurs in both lists. An unknown
    // ID gives the nation's own country.
    for (const Countries* regions : {&defendRegions, &attackRegions}) {
        for (Country* region : *regions) {
            if (region && region->countryID == id) return region;
        }
    }
    return GetOurCountry();
}

Country* NationCampaign::AnyOf(const Countries& countries) const {
    if (!countries.empty()) return Random::Pick(countries);
    // An empty list can't be picked from; the mission goes to the nation's own country instead,
    // with the error logged.
    Log::ErrorOnce("{} lacks the regions for this kind of mission", object().Name());
    return GetOurCountry();
}

}  // namespace dovrask
