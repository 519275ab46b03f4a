/*
 * Registers the cloud save's component types in a single call: the game and controller parts, the
 * screens from login to redeeming a code, and the coroutines that talk to the server. No hooks are
 * set here.
 */
#include "app/types.h"
#include "cloud/cloud_save_controller.h"
#include "cloud/cloud_save_game.h"
#include "cloud/cloud_save_requests.h"
#include "cloud/cloud_save_translate.h"
#include "engine/scene/type_builder.h"

namespace dovrask {

void RegisterCloudTypes() {
    // CloudSave_Checkbox is absent from this list because the foundation registers it. A new
    // screen that needs a server request usually means two entries here, one for each class.
    RegisterTypes<CloudSave_Game, CloudSave_Controller, CloudSave_InfoMessage, CloudSave_AdjustIconToText,
                  CloudSave_Translate, CloudSave_Screen_CloudInfo, CloudSave_Screen_Login, CloudSave_Screen_TermsOfUse,
                  CloudSave_Screen_Menu, CloudSave_Screen_Settings, CloudSave_Screen_Message,
                  CloudSave_Screen_ChangePassword, CloudSave_Screen_ResetPassword, CloudSave_Screen_DeleteAccount,
                  CloudSave_Screen_RedeemCode, CloudSave_ServerCoroutine_Login, CloudSave_ServerCoroutine_LoadGameSave,
                  CloudSave_ServerCoroutine_StoreGameSave, CloudSave_ServerCoroutine_ChangePassword,
                  CloudSave_ServerCoroutine_SendResetPassword, CloudSave_ServerCoroutine_SetNewsletter,
                  CloudSave_ServerCoroutine_DeleteAccount, CloudSave_ServerCoroutine_RedeemCode>();
}

}  // namespace dovrask
