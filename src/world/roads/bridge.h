#pragma once

#include "engine/scene/component.h"
#include "foundation/kinds.h"

namespace dovrask {

/// Makes a crossing of one span and one end piece, repeated and stretched to fit. Only the middle span is marked as
/// an objective, but the loss of any span is the loss of the bridge.
class Bridge final : public Component {
public:
    static constexpr float kDeckHeight = 20;

    static void Describe(TypeBuilder<Bridge>& type);
    void Validate(Findings& findings) const override;

    /// The bridge must not have been turned yet.
    void Generate(const Vec3& posS, const Vec3& posE);
    void Destroyed() { count = 0; }

    static inline int count = 0;  // 1 while every bridge of the location stands
    static inline eParty party = eParty::none;
    static inline bool isObjective = false;

private:
    Ref<Object> prefab;     // centred, with its length along z
    Ref<Object> prefabEnd;  // modelled round the centre of the first span
};

}  // namespace dovrask
