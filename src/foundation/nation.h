#pragma once

#include <array>
#include <string_view>

#include "engine/core/named_enum.h"

namespace dovrask {

/// `num` also stands for no nation.
NAMED_ENUM(eNation, us, en, rus, ger, jap, num);

inline constexpr std::array kNations{eNation::us, eNation::en, eNation::rus, eNation::ger, eNation::jap};

/// What resource paths and text keys call a nation; empty for none.
constexpr std::string_view NationId(eNation nation) {
    switch (nation) {
        case eNation::us: return "US";
        case eNation::en: return "EN";
        case eNation::rus: return "RUS";
        case eNation::ger: return "GER";
        case eNation::jap: return "JP";
        default: return "";
    }
}

}  // namespace dovrask
