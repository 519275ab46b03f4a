#include "cloud/cloud_save_screen_helpers.h"
#include "cloud/cloud_save_screens.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/type_builder.h"

namespace dovrask {

using namespace screens;

// Information ------------------------------------------------------------------------------------------------------

void CloudSave_Screen_CloudInfo::Describe(TypeBuilder<CloudSave_Screen_CloudInfo>& type) {
    using Self = CloudSave_Screen_CloudInfo;
    DescribeScreen(type);
    type.Field("animDots", &Self::animDots)
        .Field("animDotBig", &Self::animDotBig)
        .Field("animSpeed", &Self::animSpeed)
        .Method("OnClickYes", &Self::OnClickYes)
        .Method("OnClickCloseToLogin", &Self::OnClickCloseToLogin)
        .Method("OnClickNo", &Self::OnClickNo)
        .Method("OnClickBack", &Self::OnClickBack);
}

void CloudSave_Screen_CloudInfo::OnClickYes() {
    Controller().On_CloudInfo_Yes();
}

void CloudSave_Screen_CloudInfo::OnClickNo() {
    Controller().On_CloudInfo_No();
}

void CloudSave_Screen_CloudInfo::WhenCreated() {
    if (!animDots.empty() && animDots.front()) scaleDot = animDots.front()->transform().LocalScale();
    if (animDotBig) {
        scaleDotBig = animDotBig->transform().LocalScale();
        animDotBig->SetActive(false);
    }
}

Routine CloudSave_Screen_CloudInfo::Pulse() {
    if (animDots.empty()) co_return;
    for (const Ref<Object>& dot : animDots) {
        if (dot) dot->transform().SetLocalScale(scaleDot);
    }
    for (size_t current = 0;; current = (current + 1) % animDots.size()) {
        Object* dot = animDots[current].Get();
        Vec3 reached = scaleDot;
        for (const auto& [from, to] : {std::pair{scaleDot, scaleDotBig}, std::pair{Vec3(0), scaleDot}}) {
            const Vec3 start = from == Vec3(0) ? reached : from;
            for (const float begun = Time::Now(); Time::Now() - begun < animSpeed; co_await NextFrame()) {
                reached = Lerp(start, to, (Time::Now() - begun) / animSpeed);
                if (dot) dot->transform().SetLocalScale(reached);
            }
        }
        if (dot) dot->transform().SetLocalScale(scaleDot);
    }
}

}  // namespace dovrask
