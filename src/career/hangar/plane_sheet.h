#pragma once

#include "flight/weapons/missile_kind.h"
#include "records/player_plane.h"

namespace dovrask {

struct Loadout;

struct StateLine {
    std::string text;
    Color color;
};

/// The hangar's words about a plane. Without a record they are about the bare type.
struct PlaneSheet {
    /// Two columns with the same lines.
    static std::string Captions(const PlaneBody& type);
    static std::string Values(const PlaneBody& type, const PlayerPlane* owned);

    static StateLine State(const PlayerPlane& plane);
    static std::string GetBombName(eNation nation, eMissile bomb);
    static std::string LoadoutText(const Loadout& loadout);

    /// The upgrade's name; armour adds what it gives now.
    static std::string UpgradeTitle(const PlayerPlane& plane, eUpgrade upgrade);
    /// What the upgrade gives now and what its next level would add; nothing once it is full. The crew's skills
    /// always show.
    static std::string UpgradeFigures(const PlayerPlane& plane, eUpgrade upgrade);
    /// A level of a crew skill as a percentage.
    static std::string GetSkillValueText(ePilotSkill skill, int level);
};

}  // namespace dovrask
