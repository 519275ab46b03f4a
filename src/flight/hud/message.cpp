/*
 * Shows one hint at a time in a shared box: a new one replaces the text and the deadline of the
 * last. Show just marks the plate as out of date, and the next LateUpdate fits it and then checks
 * the time.
 */
#include "flight/hud/message.h"

#include "engine/scene/type_builder.h"
#include "ui/text/set_text.h"
#include "world/location/mission_scenery.h"

namespace dovrask {

void Message::Describe(TypeBuilder<Message>& type) {
    type.Field("text", &Message::text).Needed().Field("bkg", &Message::bkg).Needed();
}

void Message::Show(std::string_view hint, float seconds) {
    if (!inst) return;
    inst->transform().SetLocalScale(Vec3(1));
    inst->time = Time::Now() + seconds;
    inst->updateBkg = true;
    SetActive(inst->text, true);
    SetActive(inst->bkg, true);
    SetText(inst->text, std::string(hint));
}

void Message::Hide() {
    if (!inst) return;
    // With no deadline left, LateUpdate does not hide the box again every frame.
    inst->time = kInfinity;
    SetActive(inst->bkg, false);
    SetActive(inst->text, false);
}

bool Message::IsVisible() {
    return inst && inst->text->object().IsActiveSelf();
}

void Message::WhenCreated() {
    inst = this;
    if (MissionScenery::night()) text->color = kWhite.WithAlpha(0.5f);
    Hide();
}

void Message::LateUpdate() {
    if (std::exchange(updateBkg, false)) FitPlate();
    if (time < Time::Now()) Hide();
}

// The box hangs from its anchor, and grows downwards.
void Message::FitPlate() {
    constexpr Vec2 kMargin{0.9f, 0.2f};
    // World bounds become local size by the box's own scale: a text 4 wide at scale 2 gives (4 +
    // 0.9) / 2 = 2.45.
    const Vec2 size = (Vec2(text->WorldBounds().Size()) + kMargin) / Vec2(transform().Scale());
    bkg->transform().SetLocalScale({size, 1});
    for (Transform* part : {&text->transform(), &bkg->transform()}) {
        part->SetLocalPosition({part->LocalPosition().x, -size.y / 2, part->LocalPosition().z});
    }
    bkg->Offer("Calculate");
}

}  // namespace dovrask
