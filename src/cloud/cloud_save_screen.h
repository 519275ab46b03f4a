#pragma once

#include <functional>

#include "cloud/cloud_save_server_coroutine.h"
#include "engine/core/color.h"
#include "engine/scene/ref.h"

namespace dovrask {

class TextMesh;

/// A screen's line for progress and errors.
class CloudSave_InfoMessage final : public Component {
public:
    static void Describe(TypeBuilder<CloudSave_InfoMessage>& type);

    /// An empty text hides the line.
    void ShowText(std::string_view txt, bool warning);
    const std::string& GetText() const;
    bool IsWarning() const { return isWarning; }

    Ref<TextMesh> text;
    Color textColorInfo{1, 1, 1, 1};
    Color textColorWarning{0.8f, 0, 0, 1};
    Ref<Object> warningIcon;

private:
    void WhenStarted() override;

    bool isWarning = false;
};

/// Places an icon beside a text whose width changes, once the text has been laid out.
class CloudSave_AdjustIconToText final : public Component {
public:
    static void Describe(TypeBuilder<CloudSave_AdjustIconToText>& type);

    void AdjustToText();

    Ref<Object> textObject;
    bool toRight = false;
    float margin = 0;

private:
    void WhenStarted() override { AdjustToText(); }
    Routine Adjust();
};

/// One of the account scene's screens; the controller shows one at a time. A screen runs at most one request, on its
/// own object, so that hiding the screen ends it too.
class CloudSave_Screen : public Component, public CloudSave_CoroutineCallback {
public:
    static void Describe(TypeBuilder<CloudSave_Screen>& type);

    virtual void ActivateScreen();
    /// Ends the running request without its end notice.
    virtual void DeactivateScreen();
    void OnStartCoroutine(CloudSave_ServerCoroutine& request) override;
    void OnEndCoroutine(CloudSave_ServerCoroutine&) override {}
    void InfoMessage(std::string_view strMsg, bool warning) override;
    void InfoMessage(std::string_view strMsg1, std::string_view strMsg2, bool warning) override;
    virtual void SetInfoMessageText(std::string_view strMsg, bool warning);
    void ClearInfoMessage() { SetInfoMessageText("", false); }
    const CloudSave_InfoMessage* GetInfoMessage() const { return infoMessage.Get(); }

    /// An "<ERROR=key#detail>" reply as the key's translation and the detail; anything else as the game translates it.
    static std::string TranslateTextWithErrorParse(std::string_view msg);
    static std::string TranslateText(std::string_view msg);

    Ref<CloudSave_InfoMessage> infoMessage;

protected:
    bool IsRunning() const { return runningCoroutine; }
    /// Makes it the running request and sets it going.
    void StartRequest(CloudSave_ServerCoroutine& request);
    /// For the end notice: the running request, or none (with an error) for any other.
    bool IsRunningRequest(const CloudSave_ServerCoroutine& request, std::string_view screen) const;
    void ForgetRequest();

    Ref<CloudSave_ServerCoroutine> runningCoroutine;
};

}  // namespace dovrask
