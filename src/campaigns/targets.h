#pragma once

#include "foundation/kinds.h"

namespace dovrask {

/// Targets of one group are brought into a mission, and counted, in the same way.
enum class eTargetGroup { none, planes, baloons, ground, convoy, train, boats, ships, bridge, town, ourBase };

/// What missions know of one type of target.
struct Target {
    eqType type;
    eTargetGroup group;
    std::string_view name;          // the end of its text keys
    std::string_view attackLetter;  // of the briefing's opening sentence
    std::string_view defenceLetter;
    int symbol;

    bool HasSquadron() const { return group != eTargetGroup::none && group < eTargetGroup::bridge; }
};

/// An empty entry for a type that no mission can have.
const Target& TargetOf(eqType type);

}  // namespace dovrask
