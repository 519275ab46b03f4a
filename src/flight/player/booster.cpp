/*
 * Press adds heat and Cool sheds it; a full burn below 1.1 throttle sets the lock that Press then
 * checks.
 */
#include "flight/player/booster.h"

namespace dovrask {

Booster::eAnswer Booster::Press(float now, float dt, int endurance, float throttle) {
    if (now == lastAccTime) return eAnswer::ignored;
    const bool freshPress = now - std::exchange(lastAccTime, now) > 0.1f;
    // While locked, a button held down works again at 0.4 heat, but a new press after a gap
    // already works below 0.75.
    if (autoStopAccelerate && accTime > 0.4f && !(freshPress && accTime < 0.75f)) return eAnswer::ignored;

    const bool boosting = accTime < 0.95f;
    accTime = std::min(accTime + dt / static_cast<float>(std::max(endurance, 1)), 1.0f);
    autoStopAccelerate = accTime == 1 && throttle < 1.1f;
    return boosting ? eAnswer::boosting : eAnswer::spent;
}

void Booster::Cool(float dt, int endurance) {
    accTime = std::max(accTime - dt * 0.3f / static_cast<float>(std::max(endurance, 1)), 0.0f);
}

}  // namespace dovrask
