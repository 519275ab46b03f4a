#pragma once

namespace dovrask {

/// Keeps the cloud copy of the saves up to date. With no account service there is nothing to send.
class CloudSave_Controller {
public:
    static void ResetLastSendTime() {}
    static void TrySendChangedLocalSave() {}
    static void TrySendDeletedSave() {}
};

}  // namespace dovrask
