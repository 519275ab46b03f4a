#pragma once

#include <functional>
#include <string_view>

#include "records/career_kinds.h"

namespace dovrask {

class Object;

/// What the missions and the tutorial ask of the career's base above them, its windows and its paint. The career
/// answers it (`app/career_types.cpp` connects it), so that the missions read none of them.
struct BaseCalls {
    // The officer's message box.
    static inline std::function<bool()> messageOpen;
    static inline std::function<void(std::string_view text)> message;

    // The base's windows.
    static inline std::function<bool()> hangarShown;
    static inline std::function<bool()> resourcesOpen;
    static inline std::function<bool()> structuresOpen;
    /// Points the player at the hangar's tab, or at the briefing's.
    static inline std::function<void()> suggestHangar;
    static inline std::function<void()> suggestBriefing;
    /// Closes the hangar, if it is open, and says whether it was.
    static inline std::function<bool()> closeHangar;
    /// The hangar shows the planes again after the career changed them.
    static inline std::function<void()> planesChanged;
    static inline std::function<void(eBuilding building)> build;
    /// A mission has been settled, and the mechanic has a word about the planes when the player is back.
    static inline std::function<void()> missionSettled;

    // The base's place and the paint of planes.
    static inline std::function<Object*()> homeBase;
    static inline std::function<int(eNation nation, std::string_view prefabID)> nationLivery;
    /// Readies the paint of a unit's template before the mission shows it.
    static inline std::function<void(const Object& unit)> preparePaint;
};

}  // namespace dovrask
