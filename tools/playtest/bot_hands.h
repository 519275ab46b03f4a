#pragma once

#include "input/action_map.h"

namespace dovrask {

/// Works the player's own devices for the bot, by whatever is bound to each action.
class BotHands {
public:
    BotHands() { actions.Load(); }
    ~BotHands();

    /// x is right and y is nose up. By mouse, or by tilt where there is none.
    static void Steer(const Vec2& wanted);
    /// For the coming frame only.
    void Hold(eAction action) { wanted.push_back(action); }
    /// Presses anew, however often it is asked.
    void Tap(eAction action);
    /// Lets go of all that has not been asked for since the last call.
    void Commit();

private:
    void Set(eAction action, bool down) const;

    ActionMap actions;
    std::vector<eAction> wanted;
    std::vector<eAction> held;
};

}  // namespace dovrask
