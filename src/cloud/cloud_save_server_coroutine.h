#pragma once

#include <string>
#include <string_view>

#include "engine/core/named_enum.h"
#include "engine/platform/http.h"
#include "engine/scene/component.h"

namespace dovrask {

template <class T>
class TypeBuilder;
class CloudSave_ServerCoroutine;

/// Hears one request: its start, its end, and the texts meant for the player on the way.
class CloudSave_CoroutineCallback {
public:
    virtual ~CloudSave_CoroutineCallback() = default;
    virtual void OnStartCoroutine(CloudSave_ServerCoroutine& request) = 0;
    virtual void OnEndCoroutine(CloudSave_ServerCoroutine& request) = 0;
    /// A translation key, a server's reply or plain text.
    virtual void InfoMessage(std::string_view strMsg, bool warning) = 0;
    /// Shown joined by a blank.
    virtual void InfoMessage(std::string_view strMsg1, std::string_view strMsg2, bool warning) = 0;
};

/// Passes the texts on and keeps the start and end to itself.
class CloudSave_CoroutineCallback_InfoOnly final : public CloudSave_CoroutineCallback {
public:
    explicit CloudSave_CoroutineCallback_InfoOnly(CloudSave_CoroutineCallback* baseCallback)
        : baseCallback(baseCallback) {}

    void OnStartCoroutine(CloudSave_ServerCoroutine&) override {}
    void OnEndCoroutine(CloudSave_ServerCoroutine&) override {}
    void InfoMessage(std::string_view strMsg, bool warning) override;
    void InfoMessage(std::string_view strMsg1, std::string_view strMsg2, bool warning) override;

private:
    CloudSave_CoroutineCallback* baseCallback;
};

/// One exchange with the account server, on an object of its own named after it. The caller runs `Run()` on one of
/// its own components, reads the result once it hears the end, and destroys the request; a request never destroys
/// itself.
class CloudSave_ServerCoroutine : public Component {
public:
    NESTED_ENUM(CoroutineType, ChangePassword, LoadGameSave, Login, OpenSSLSession, SendResetPassword, StoreGameSave,
                SetNewsletter, DeleteAccount, RedeemCode);

    static void Describe(TypeBuilder<CloudSave_ServerCoroutine>& type);

    /// None for a type that this game does not send (the encrypted mode's handshake).
    static CloudSave_ServerCoroutine* Instantiate(CoroutineType type, CloudSave_CoroutineCallback* callback,
                                                  bool dontDestroyOnLoad = false);
    template <class T>
    static T& Instantiate(CloudSave_CoroutineCallback* callback, bool dontDestroyOnLoad = false) {
        return dynamic_cast<T&>(*Instantiate(T::kType, callback, dontDestroyOnLoad));
    }

    virtual CoroutineType GetCoroutineType() const = 0;
    /// The exchange: start notice, the form, the reply, end notice.
    using Component::Run;
    Routine Run();
    virtual bool GetResult() const = 0;

    void Destroy();
    bool IsRunning() const { return isRunning; }

    void InfoMessage(std::string_view strMsg, bool warning) const;
    void InfoMessage(std::string_view strMsg1, std::string_view strMsg2, bool warning) const;

    static std::string GetGameID();
    static std::string GetGameVersion();

    /// Every form begins so.
    static HttpFields CommonForm(std::string_view action);

protected:
    /// Empties the result and the outputs.
    virtual void Reset() = 0;
    /// The form to send, or none when the request must end unsent.
    virtual std::optional<HttpFields> Form() const = 0;
    virtual std::string_view SuccessMarker() const = 0;
    /// A reply that holds the marker; `outside` is the reply without its saves' texts, where tags are read.
    virtual void ReadReply(const std::string& reply, const std::string& outside) = 0;
    /// The reply was refused or could not be had.
    virtual void Failed() {}

    /// The form that names the logged account.
    static HttpFields LoggedForm(std::string_view action);

private:
    void CallOnStart();
    void CallOnEnd();

    CloudSave_CoroutineCallback* callback = nullptr;
    bool isRunning = false;
};

/// The request type of a class, for `Instantiate<T>`.
template <CloudSave_ServerCoroutine::CoroutineType Type>
class CloudSave_Request : public CloudSave_ServerCoroutine {
public:
    static constexpr CoroutineType kType = Type;
    CoroutineType GetCoroutineType() const override { return Type; }
};

}  // namespace dovrask
