#include "app/types.h"
#include "cloud/cloud_save_controller.h"
#include "cloud/cloud_save_game.h"
#include "cloud/cloud_save_requests.h"
#include "engine/scene/type_builder.h"

namespace dovrask {

void RegisterCloudTypes() {
    RegisterTypes<CloudSave_Game, CloudSave_Controller, CloudSave_ServerCoroutine_Login,
                  CloudSave_ServerCoroutine_LoadGameSave, CloudSave_ServerCoroutine_StoreGameSave,
                  CloudSave_ServerCoroutine_ChangePassword, CloudSave_ServerCoroutine_SendResetPassword,
                  CloudSave_ServerCoroutine_SetNewsletter, CloudSave_ServerCoroutine_DeleteAccount,
                  CloudSave_ServerCoroutine_RedeemCode>();
}

}  // namespace dovrask
