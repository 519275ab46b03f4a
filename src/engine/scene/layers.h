#pragma once

#include <cstdint>
#include <string_view>

namespace dovrask {

struct Data;

/// A set of layers. In a data file: a layer's name, a list of names, or `{except: names}`.
struct LayerMask {
    std::uint32_t bits = 0;

    static constexpr LayerMask All() { return {~0u}; }
    static constexpr LayerMask Of(int layer) { return {1u << layer}; }
    static LayerMask Named(std::string_view layer);

    constexpr bool Has(int layer) const { return bits >> layer & 1; }
    constexpr bool IsEmpty() const { return bits == 0; }
    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    constexpr LayerMask operator&(LayerMask other) const { return {bits & other.bits}; }
    constexpr LayerMask operator~() const { return {~bits}; }
    bool operator==(const LayerMask&) const = default;
};

/// The number that project.yaml gives a layer. An unknown name is an error, and gives layer 0.
int LayerNumber(std::string_view name);
int ReadLayer(const Data& name);

void Read(const Data& data, LayerMask& mask);

}  // namespace dovrask
