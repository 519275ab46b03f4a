/*
 * Creates the account requests and drives each through one exchange with the server. Instantiate
 * puts the concrete class for a type on a new object; Run then asks that class for a form, sends
 * it, waits for the reply and sorts the outcome into untrusted, unreachable, accepted or refused.
 * Subclasses supply the form, the success marker and the reading of the reply, while the base
 * keeps the running flag and notifies the callback. The forms take the login and session id from
 * the static fields of CloudSave_UserSession, so a login must be in place before LoggedForm is
 * called.
 */
#include "cloud/cloud_save_server_coroutine.h"

#include "cloud/cloud_save_config.h"
#include "cloud/cloud_save_game.h"
#include "cloud/cloud_save_requests.h"
#include "cloud/cloud_save_user_session.h"
#include "cloud/cloud_save_utils.h"
#include "engine/scene/object.h"
#include "engine/scene/type_builder.h"
#include "foundation/platform/www_wrapper.h"

namespace dovrask {
namespace {

// Returns the base type so that every instantiation has the same signature and fits the one
// function pointer in Instantiate.
template <class T>
CloudSave_ServerCoroutine& Make(Object& object) {
    return object.Add<T>();
}

}  // namespace

void CloudSave_CoroutineCallback_InfoOnly::InfoMessage(std::string_view strMsg, bool warning) {
    if (baseCallback) baseCallback->InfoMessage(strMsg, warning);
}

void CloudSave_CoroutineCallback_InfoOnly::InfoMessage(std::string_view strMsg1, std::string_view strMsg2,
                                                       bool warning) {
    if (baseCallback) baseCallback->InfoMessage(strMsg1, strMsg2, warning);
}

void CloudSave_ServerCoroutine::Describe(TypeBuilder<CloudSave_ServerCoroutine>&) {}

// The template overload dereferences this result, so a class used with it needs a case here that
// sets a maker.
CloudSave_ServerCoroutine* CloudSave_ServerCoroutine::Instantiate(CoroutineType type,
                                                                  CloudSave_CoroutineCallback* callback,
                                                                  bool dontDestroyOnLoad) {
    using Maker = CloudSave_ServerCoroutine& (*)(Object&);
    Maker make = nullptr;
    switch (type) {
        case CoroutineType::ChangePassword: make = Make<CloudSave_ServerCoroutine_ChangePassword>; break;
        case CoroutineType::LoadGameSave: make = Make<CloudSave_ServerCoroutine_LoadGameSave>; break;
        case CoroutineType::Login: make = Make<CloudSave_ServerCoroutine_Login>; break;
        case CoroutineType::SendResetPassword: make = Make<CloudSave_ServerCoroutine_SendResetPassword>; break;
        case CoroutineType::StoreGameSave: make = Make<CloudSave_ServerCoroutine_StoreGameSave>; break;
        case CoroutineType::SetNewsletter: make = Make<CloudSave_ServerCoroutine_SetNewsletter>; break;
        case CoroutineType::DeleteAccount: make = Make<CloudSave_ServerCoroutine_DeleteAccount>; break;
        case CoroutineType::RedeemCode: make = Make<CloudSave_ServerCoroutine_RedeemCode>; break;
        case CoroutineType::OpenSSLSession: break;
    }
    // Checked before the object is created, so a type without a maker leaves no empty object
    // behind in the scene.
    if (!make) return nullptr;
    Object& object = Object::Create(NameOf(type));
    if (dontDestroyOnLoad) object.Persist();
    CloudSave_ServerCoroutine& request = make(object);
    request.callback = callback;
    return &request;
}

Routine CloudSave_ServerCoroutine::Run() {
    CallOnStart();
    // Comes before the form is asked for, so a request that ends unsent also shows emptied results
    // and not those of an earlier run.
    Reset();
    // The encrypted mode stays off: https protects the connection, so there is no handshake to wait for.
    if (const std::optional<HttpFields> form = Form()) {
        WWWwrapper www(CloudSave_Utils::GetUrlWithSecureProtocol(CloudSave_Config::URLtoServer()), *form, {});
        InfoMessage("tCloudInformationSend", false);
        co_await www;
        if (CloudSave_Debug::debugLog) Log::Info("CloudSave: {} replied: {}", NameOf(GetCoroutineType()), www.text());
        // Tested ahead of the general error, which would otherwise report such a connection as
        // merely unreachable.
        if (www.untrusted()) {
            // Whoever answers there may be reading what we send: nothing more goes to it.
            InfoMessage("tCloudServerNotTrusted", true);
            Log::Error("CloudSave: the server's certificate is not the one the game trusts. {}", www.error());
            Failed();
        } else if (!www.error().empty()) {
            InfoMessage("tCloudServerCantBeReached", true);
            Log::Error(
                "CloudSave: the server can't be reached; check the server address of the game and of the "
                "server. {}",
                www.error());
            Failed();
        } else {
            // The marker is sought outside the saves because a save's own text could contain it
            // and make a refusal look like a success. ReadReply still gets the full reply, since
            // the saves can only be read from there.
            const std::string outside = CloudSave_Utils::OutsideSaveData(www.text());
            if (Contains(outside, SuccessMarker())) {
                ReadReply(www.text(), outside);
            } else {
                Log::Info("CloudSave: {} was refused: {}", NameOf(GetCoroutineType()), outside);
                InfoMessage(outside, true);
                Failed();
            }
        }
        // Stays after the last use of the reply and error texts, which the branches above read
        // from the wrapper.
        www.Dispose();
    }
    CallOnEnd();
}

// Removes the whole object that Instantiate made for this request, not just the component.
void CloudSave_ServerCoroutine::Destroy() {
    object().Destroy();
}

void CloudSave_ServerCoroutine::InfoMessage(std::string_view strMsg, bool warning) const {
    if (callback) callback->InfoMessage(strMsg, warning);
}

void CloudSave_ServerCoroutine::InfoMessage(std::string_view strMsg1, std::string_view strMsg2, bool warning) const {
    if (callback) callback->InfoMessage(strMsg1, strMsg2, warning);
}

std::string CloudSave_ServerCoroutine::GetGameID() {
    return std::string(CloudSave_Game::gameID);
}

std::string CloudSave_ServerCoroutine::GetGameVersion() {
    return std::string(CloudSave_Game::gameVersion);
}

HttpFields CloudSave_ServerCoroutine::CommonForm(std::string_view action) {
    return {{"Action", std::string(action)},
            {"Hash", CloudSave_Config::gameHashCode()},
            {"GameName", GetGameID()},
            {"GameVersion", GetGameVersion()},
            {"SID", CloudSave_UserSession::session_id}};
}

// Does not check that anyone is logged in; without a login both fields go out empty. The password
// field takes the stored credential as it is, so it must not be hashed again here.
HttpFields CloudSave_ServerCoroutine::LoggedForm(std::string_view action) {
    HttpFields form = CommonForm(action);
    form.emplace_back("Mail", CloudSave_Utils::AES_encrypt(CloudSave_UserSession::logged_email));
    form.emplace_back("Password", CloudSave_UserSession::logged_password);
    return form;
}

void CloudSave_ServerCoroutine::CallOnStart() {
    isRunning = true;
    if (callback) callback->OnStartCoroutine(*this);
}

// The flag drops before the notice, so a callback that asks IsRunning already hears false. No
// member is touched after the callback returns, as the listener may destroy the request once it
// hears the end.
void CloudSave_ServerCoroutine::CallOnEnd() {
    isRunning = false;
    if (callback) callback->OnEndCoroutine(*this);
}

}  // namespace dovrask
