#include "cloud/cloud_save_screen.h"

#include "cloud/cloud_save_game_interface.h"
#include "cloud/cloud_save_utils.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/type_builder.h"
#include "engine/text/text_mesh.h"
#include "foundation/settings/mui_data.h"
#include "ui/text/set_text.h"

namespace dovrask {

void CloudSave_InfoMessage::Describe(TypeBuilder<CloudSave_InfoMessage>& type) {
    using Self = CloudSave_InfoMessage;
    type.Field("text", &Self::text)
        .Field("textColorInfo", &Self::textColorInfo)
        .Field("textColorWarning", &Self::textColorWarning)
        .Field("warningIcon", &Self::warningIcon);
}

void CloudSave_InfoMessage::ShowText(std::string_view txt, bool warning) {
    if (txt.empty()) {
        object().SetActive(false);
        if (text) text->text.clear();
        isWarning = false;
        return;
    }
    object().SetActive(true);
    if (text) {
        text->color = warning ? textColorWarning : textColorInfo;
        SetText(text.Get(), std::string(txt));
    }
    SetActive(warningIcon.Get(), warning);
    // The mark keeps beside the words, however long they are.
    if (warning && warningIcon) warningIcon->Offer("AdjustToText");
    isWarning = warning;
}

const std::string& CloudSave_InfoMessage::GetText() const {
    static const std::string none;
    if (const auto* shown = text.Get()) return shown->text;
    return none;
}

void CloudSave_InfoMessage::WhenStarted() {
    if (GetText().empty()) object().SetActive(false);
}

void CloudSave_AdjustIconToText::Describe(TypeBuilder<CloudSave_AdjustIconToText>& type) {
    using Self = CloudSave_AdjustIconToText;
    type.Field("textObject", &Self::textObject)
        .Field("toRight", &Self::toRight)
        .Field("margin", &Self::margin)
        .Method("AdjustToText", &Self::AdjustToText);
}

void CloudSave_AdjustIconToText::AdjustToText() {
    if (object().IsActive()) Run(Adjust());
}

Routine CloudSave_AdjustIconToText::Adjust() {
    // The text is laid out anew in the frame after it changed.
    co_await NextFrame();
    co_await EndOfFrame();
    const Object* follow = textObject ? textObject.Get() : object().Parent();
    const Renderer* icon = object().Get<Renderer>();
    const Renderer* words = follow ? follow->Get<Renderer>() : nullptr;
    if (!icon || !words) co_return;
    const Bounds text = words->WorldBounds(), own = icon->WorldBounds();
    const float centre = (text.min.x + text.max.x) / 2, half = (text.max.x - text.min.x) / 2;
    const float iconHalf = (own.max.x - own.min.x) / 2, gap = margin * MUI_data::scale;
    Vec3 position = transform().Position();
    position.x = toRight ? centre + half + iconHalf + gap : centre - half - iconHalf - gap;
    transform().SetPosition(position);
}

void CloudSave_Screen::Describe(TypeBuilder<CloudSave_Screen>& type) {
    type.Field("infoMessage", &CloudSave_Screen::infoMessage);
}

void CloudSave_Screen::ActivateScreen() {
    object().SetActive(true);
}

void CloudSave_Screen::DeactivateScreen() {
    if (runningCoroutine) runningCoroutine->Destroy();
    runningCoroutine = nullptr;
    object().SetActive(false);
}

void CloudSave_Screen::OnStartCoroutine(CloudSave_ServerCoroutine& request) {
    if (&request != runningCoroutine.Get()) {
        Log::Error("CloudSave: {} heard the start of a request that it does not run", object().Name());
        return;
    }
    ClearInfoMessage();
}

void CloudSave_Screen::InfoMessage(std::string_view strMsg, bool warning) {
    SetInfoMessageText(TranslateTextWithErrorParse(strMsg), warning);
}

void CloudSave_Screen::InfoMessage(std::string_view strMsg1, std::string_view strMsg2, bool warning) {
    SetInfoMessageText(fmt::format("{} {}", TranslateTextWithErrorParse(strMsg1), TranslateTextWithErrorParse(strMsg2)),
                       warning);
}

void CloudSave_Screen::SetInfoMessageText(std::string_view strMsg, bool warning) {
    if (infoMessage) infoMessage->ShowText(strMsg, warning);
}

std::string CloudSave_Screen::TranslateTextWithErrorParse(std::string_view msg) {
    if (const std::optional<ServerError> error = CloudSave_Utils::ParseErrorCode(msg)) {
        const std::string key = TranslateText(error->errorText);
        return error->errorExtCode.empty() ? key : fmt::format("{} {}", key, error->errorExtCode);
    }
    return TranslateText(msg);
}

std::string CloudSave_Screen::TranslateText(std::string_view msg) {
    const auto* game = CloudSave_GameInterface::instance;
    return game ? game->TranslateText(msg) : std::string(msg);
}

void CloudSave_Screen::StartRequest(CloudSave_ServerCoroutine& request) {
    runningCoroutine = &request;
    Run(request.Run());
}

bool CloudSave_Screen::IsRunningRequest(const CloudSave_ServerCoroutine& request, std::string_view screen) const {
    if (&request == runningCoroutine.Get()) return true;
    Log::Error("CloudSave: {} heard the end of a request that it does not run", screen);
    return false;
}

void CloudSave_Screen::ForgetRequest() {
    if (runningCoroutine) runningCoroutine->Destroy();
    runningCoroutine = nullptr;
}

}  // namespace dovrask
