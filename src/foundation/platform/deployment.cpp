/*
 * Reads the settings from a file in the content folder at first use and keeps one changeable copy
 * for the whole program. Without the file each setting is empty.
 */
#include "foundation/platform/deployment.h"

#include "engine/core/data.h"
#include "engine/core/strings.h"
#include "engine/platform/application.h"

namespace dovrask {
namespace {

constexpr std::string_view kFileName = "deployment.yaml";

Deployment Load() {
    const std::filesystem::path file = Application::ContentFolder() / kFileName;
    std::error_code ignored;
    if (!std::filesystem::exists(file, ignored)) return {};

    const Data data = Data::Load(file, kFileName);
    data.AllowOnly({"contentHost", "serverUrl", "accessKey", "checksumSalt", "trustedCertificate", "testerAccounts"});
    Deployment settings{data["contentHost"].text, data["serverUrl"].text, data["accessKey"].text,
                        data["checksumSalt"].text};
    // Left empty when none is named: joined to the folder, an empty name would give the folder's
    // own path and pass for a certificate.
    if (const std::string& certificate = data["trustedCertificate"].text; !certificate.empty()) {
        settings.trustedCertificate = file.parent_path() / certificate;
    }
    for (const Data& account : data["testerAccounts"].items) {
        if (const auto id = ParseInt<std::uint32_t>(account.text)) {
            settings.testerAccounts.push_back(*id);
        } else {
            account.Fail("expected an account id");
        }
    }
    return settings;
}

}  // namespace

Deployment& Deployment::Settings() {
    static Deployment settings = Load();
    return settings;
}

// Assigns into the same object, so references that callers hold stay valid, while values set at
// run time are lost.
void Deployment::Forget() {
    Settings() = Load();
}

}  // namespace dovrask
