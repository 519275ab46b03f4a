#pragma once

#include "engine/scene/component.h"
#include "foundation/kinds.h"

namespace dovrask {

enum class eNation;
enum class eTerrainType;

/// A theatre of war: its climate, the kinds of terrain found there, who fights there, and its place names.
class Country final : public Component {
public:
    static void Describe(TypeBuilder<Country>& type);
    void Validate(Findings& findings) const override;

    bool HasNation(eNation nation) const { return std::ranges::count(nations, nation) > 0; }
    bool HasTerrain(eTerrainType terrain) const;

    /// Each draws one name from the language file's list, or gives "" when there is none.
    std::string GetTownName() const { return GetAreaName("tTowns_"); }
    std::string GetRiverName() const { return GetAreaName("tRivers_"); }
    std::string GetSeaName() const { return GetAreaName("tSeas_"); }
    std::string GetStraitName() const { return GetAreaName("tStraits_"); }
    std::string GetIslandName() const { return GetAreaName("tIslands_"); }
    std::string GetArchipelagoName() const { return GetAreaName("tArchipelagos_"); }
    std::string GetCanalName() const { return GetAreaName("tCanal_"); }

    std::string countryName;  // the end of its text keys
    int countryID = 0;        // stored in careers
    eCondition condition = eCondition::england;
    std::vector<eNation> nations;
    bool requiredValidMissionType = false;  // it is left when a mission is of a kind that it does not serve

private:
    std::string GetAreaName(std::string_view list) const;

    bool land = true;
    bool river = true;
    bool delta = true;
    bool seashore = true;
    bool strait = true;
    bool island = true;
    bool islands = true;
    bool sea = true;
    bool canal = false;
};

/// Where one nation's war is fought. Its first defend region is home.
class NationCampaign final : public Component {
public:
    using Countries = std::vector<Ref<Country>>;

    static void Describe(TypeBuilder<NationCampaign>& type);
    void Validate(Findings& findings) const override;

    Country* GetOurCountry() const { return defendRegions.empty() ? nullptr : defendRegions.front().Get(); }
    Countries GetOurCounties() const { return {GetOurCountry()}; }
    Country* GetAttackCountry() const { return AnyOf(attackRegions); }
    Country* GetProtectCountry() const { return AnyOf(defendRegions); }
    const Countries& GetAttackCountries() const { return attackRegions; }
    const Countries& GetProtectCountries() const { return defendRegions; }
    /// Home, if no region has this id.
    Country* GetCountryByID(int id) const;

private:
    Country* AnyOf(const Countries& countries) const;

    Countries attackRegions;
    Countries defendRegions;
};

}  // namespace dovrask
