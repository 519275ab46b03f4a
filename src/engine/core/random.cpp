/*
 * Draws random numbers from one state that the whole program shares. The other draws all come down
 * to Bits, which moves the state one step, so an added or dropped draw shifts every later one
 * until the state is set again.
 */
#include "engine/core/random.h"

namespace dovrask {
namespace {

Random::State state = 0;

}  // namespace

void Random::Seed(std::int64_t seed) {
    state = static_cast<State>(seed);
}
Random::State Random::Save() {
    return state;
}
void Random::Restore(State saved) {
    state = saved;
}

// SplitMix64: any seed is a good one, also 0 and its neighbours.
std::uint32_t Random::Bits() {
    State mixed = state += 0x9e3779b97f4a7c15;
    mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9;
    mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111eb;
    return static_cast<std::uint32_t>((mixed ^ (mixed >> 31)) >> 32);
}

float Random::Value() {
    // A float holds 24 bits exactly, so both 0 and 1 can come up.
    return static_cast<float>(Bits() >> 8) / 0xffffff;
}

float Random::Range(float low, float high) {
    return low + (high - low) * Value();
}

int Random::Range(int low, int high) {
    if (high <= low) return low;
    const auto choices = static_cast<std::uint64_t>(std::int64_t{high} - low);
    // Scales 32 bits to the number of choices: with 6 choices, 0x80000000 gives 3.
    return static_cast<int>(low + static_cast<std::int64_t>(Bits() * choices >> 32));
}

Vec3 Random::InsideUnitSphere() {
    while (true) {
        Vec3 point;
        for (int axis = 0; axis < 3; ++axis) point[axis] = Range(-1.0f, 1.0f);
        // Points in the cube's corners are drawn again, which keeps the spread even.
        if (SqrLength(point) <= 1) return point;
    }
}

Vec3 Random::OnUnitSphere() {
    while (true) {
        // Points near the centre are skipped, as they are too short to give a precise direction.
        if (const Vec3 point = InsideUnitSphere(); SqrLength(point) > 0.01f) return Normalized(point);
    }
}

}  // namespace dovrask
