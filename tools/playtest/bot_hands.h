#pragma once

#include "input/action_map.h"

namespace dovrask {

/// Works the player's own devices for the bot, by whatever is bound to each action: the pad once one is attached,
/// the touch screen's controls on a phone, or else the keyboard and the mouse.
class BotHands {
public:
    BotHands() { actions.Load(); }
    ~BotHands();

    /// x is right and y is nose up. By the pad's left stick, by mouse, or by tilt where there is no mouse.
    static void Steer(const Vec2& wanted);
    /// For the coming frame only.
    void Hold(eAction action) { wanted.push_back(action); }
    /// Presses anew, however often it is asked.
    void Tap(eAction action);
    /// Lets go of all that has not been asked for since the last call.
    void Commit();

private:
    void Set(eAction action, bool down) const;
    void SetOnPad(eAction action, bool down) const;
    static void Touch(eAction action, bool down);

    ActionMap actions;
    std::vector<eAction> wanted;
    std::vector<eAction> held;
};

}  // namespace dovrask
