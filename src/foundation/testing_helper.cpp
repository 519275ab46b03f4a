/*
 * Tells whether a tester is at work by looking up the logged-in account in the deployment's list.
 * The lookup is repeated until it succeeds once; in the editor the answer is yes regardless.
 */
#include "foundation/testing_helper.h"

#include "cloud/cloud_save_user_session.h"
#include "foundation/platform/deployment.h"
#include "foundation/platform/platform.h"

namespace dovrask {

bool TestingHelper::IsTesterAccountLoggedIn() {
    static bool wasLoggedIn = false;
    if (!wasLoggedIn && CloudSave_UserSession::IsLoggedIn()) {
        wasLoggedIn =
            std::ranges::count(Deployment::Settings().testerAccounts, CloudSave_UserSession::logged_account_id);
    }
    return wasLoggedIn || Platform::editor();
}

}  // namespace dovrask
