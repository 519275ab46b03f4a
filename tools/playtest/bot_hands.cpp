#include "playtest/bot_hands.h"

#include "engine/platform/input_queue.h"
#include "engine/platform/screen.h"
#include "flight/player/stick_input.h"
#include "foundation/settings/mui_data.h"

namespace dovrask {
namespace {

bool Has(const std::vector<eAction>& list, eAction action) {
    return std::ranges::count(list, action) > 0;
}

}  // namespace

BotHands::~BotHands() {
    wanted.clear();
    Commit();
    Steer({});
}

void BotHands::Steer(const Vec2& wanted) {
    Vec2 fly = glm::clamp(wanted, -1.0f, 1.0f);
    if (MUI_data::Get(eCheck::invertAxisY)) fly.y = -fly.y;
    if (StickInput::CanTilt()) {
        InputQueue::Tilt({fly.x / 3, -0.7f - fly.y / 3, -0.7f});
    } else {
        InputQueue::MouseMove((Screen::Size() + fly * Screen::Size().y) / 2.0f);
    }
}

void BotHands::Tap(eAction action) {
    if (!Has(held, action)) Hold(action);
}

void BotHands::Commit() {
    for (const eAction action : held) {
        if (!Has(wanted, action)) Set(action, false);
    }
    for (const eAction action : wanted) {
        if (!Has(held, action)) Set(action, true);
    }
    held = std::exchange(wanted, {});
}

void BotHands::Set(eAction action, bool down) const {
    if (const Binding* key = actions.bindings.Find(action, eDevice::keyboard)) {
        InputQueue::Key(static_cast<eKey>(key->element.number), down);
    } else if (const Binding* button = actions.bindings.Find(action, eDevice::mouse)) {
        InputQueue::MouseButton(static_cast<eMouseButton>(button->element.number), down);
    }
}

}  // namespace dovrask
