/*
 * Shows a question or a notice and passes the answer on. Init sets the text and buttons and
 * remembers the screen to return to and the callback; Close hands both to the controller together
 * with the result.
 */
#include "cloud/cloud_save_screen_helpers.h"
#include "cloud/cloud_save_screens.h"
#include "engine/scene/object.h"
#include "engine/scene/type_builder.h"
#include "ui/text/set_text.h"

namespace dovrask {

using namespace screens;

// Message ----------------------------------------------------------------------------------------------------------

void CloudSave_Screen_Message::Describe(TypeBuilder<CloudSave_Screen_Message>& type) {
    using Self = CloudSave_Screen_Message;
    DescribeScreen(type);
    type.Field("messageText", &Self::messageText)
        .Field("textWarning", &Self::textWarning)
        .Field("buttonOK", &Self::buttonOK)
        .Field("buttonCancel", &Self::buttonCancel)
        .Field("buttonClose", &Self::buttonClose)
        .Method("OnClickOK", &Self::OnClickOK)
        .Method("OnClickCancel", &Self::OnClickCancel)
        .Method("OnClickClose", &Self::OnClickClose);
}

void CloudSave_Screen_Message::Init(std::string_view text, bool okcancel, bool warning, CloudSave_Screen* backTo,
                                    std::function<void(bool)> answer) {
    SetText(messageText.Get(), std::string(text));
    backToScreen = backTo;
    resultCallback = std::move(answer);
    // One flag decides all three buttons: a question has OK and Cancel, a notice has Close alone.
    SetActive(buttonOK.Get(), okcancel);
    SetActive(buttonCancel.Get(), okcancel);
    SetActive(buttonClose.Get(), !okcancel);
    SetActive(textWarning.Get(), warning);
}

void CloudSave_Screen_Message::Close(bool result) {
    // The callback is taken out first, so an answer that opens this screen again can store a new
    // one without having it wiped.
    const std::function<void(bool)> answer = std::exchange(resultCallback, {});
    Controller().On_MessageScreen_Closed(backToScreen.Get(), answer, result);
}

}  // namespace dovrask
