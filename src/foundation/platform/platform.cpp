/*
 * Answers what kind of device and build the game runs on. The build flags come from a profile
 * fixed at compile time, and questions about an Android device go through a bridge, with the
 * answers kept in `device`. `Select` replaces flags and bridge together and drops the kept
 * answers, so that those of one device do not carry over to the next. A bridge that gives no
 * answer counts as a no for a feature or field.
 */
#include "foundation/platform/platform.h"

#include <utility>

#include "engine/assets/resources.h"
#include "engine/core/encoding.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"

namespace dovrask {
namespace {

constexpr int kQwertyKeyboard = 2;
constexpr int kKeyboardHidden = 2;
constexpr float kFoldedAnswerSeconds = 3;

// An empty optional means that no answer is kept yet. `foldedAskedAt` starts far enough back that
// the first question is due even at time 0: 0 - (-100) is 100 s, above the limit of 3 s.
struct Device {
    std::unique_ptr<AndroidBridge> bridge = std::make_unique<AndroidBridge>();
    std::optional<bool> playForPc;
    std::optional<bool> chromeOs;
    std::optional<bool> keyboard;
    std::optional<int> sdkLevel;
    bool folded = false;
    float foldedAskedAt = -100;
} device;

std::string_view Word(bool value) {
    return value ? "True" : "False";
}

bool AskForFeature(std::string_view probe, std::string_view feature, std::string_view shortName) {
    Log::Info("Platform: obtaining {} start", shortName);
    const std::optional<bool> present = device.bridge->HasSystemFeature(feature);
    if (present) {
        Log::Info("Platform: obtaining {} end = {}", shortName, Word(*present));
    } else {
        Log::Warning("get {} exception no answer", probe);
    }
    Log::Info("{}_ret={}", probe, Word(present == true));
    return present == true;
}

// No answer is unequal to any `wanted`, so it gives false. The plain bridge answers 0, which is
// not the 2 that both callers want.
bool AskForField(std::string_view probe, std::string_view field, int wanted, std::string_view answerName) {
    Log::Info("Platform: obtaining {}", probe);
    const std::optional<int> value = device.bridge->ConfigurationField(field);
    if (value) {
        Log::Info("Platform: obtaining {}={}", field, *value);
    } else {
        Log::Warning("Platform: get {} exception no answer", probe);
    }
    Log::Info("Platform: {}={}", answerName, Word(value == wanted));
    return value == wanted;
}

}  // namespace

BuildFlags BuildFlags::Of(eProfile profile) {
    // The desktop has a store identity too, since store conditions hide whatever belongs to none.
    switch (profile) {
        case eProfile::phone: return {.android = true, .google = true, .useIAP = true};
        case eProfile::paid: return {.linuxStandalone = true, .google = true, .paidGame = true, .useIAP = true};
        case eProfile::goldPrices:
            return {.linuxStandalone = true, .google = true, .useIAP = true, .inappsForGold = true};
        case eProfile::manualRestore: return {.macOsStandalone = true, .google = true, .useIAP = true};
        default: return {.linuxStandalone = true, .google = true, .useIAP = true};
    }
}

BuildFlags Platform::build = BuildFlags::Of(eProfile::DOVRASK_PROFILE);

void Platform::Select(const BuildFlags& flags, std::unique_ptr<AndroidBridge> bridge) {
    build = flags;
    inappsForGold = flags.inappsForGold;
    // The reset must come before the new bridge is put in, or it would replace that with a plain
    // one. A null `bridge` keeps the plain one.
    device = {};
    if (bridge) device.bridge = std::move(bridge);
}

void Platform::Forget() {
    Select(BuildFlags::Of(eProfile::DOVRASK_PROFILE));
    checkedDevMode = dev_mode = inappsForGold = false;
    dev_mode_contents.clear();
}

std::string Platform::DeviceUniqueIdentifier() {
    constexpr std::string_view kKey = "DeviceUniqueIdentifier";
    // An empty stored identifier counts as none, and a new one is made.
    if (std::string known = Preferences::GetString(kKey); !known.empty()) return known;
    std::string made = SecretHex(16);
    Preferences::SetString(kKey, made);
    return made;
}

bool Platform::udp_huawei() {
    return udp() && Contains(ToLower(device.bridge->PackageIdentifier()), "huawei");
}

// Off Android the bridge is not asked. A failed question is kept as false and not put again.
bool Platform::google_4_PC() {
    if (!android()) return false;
    if (!device.playForPc) {
        device.playForPc =
            AskForFeature("google_4_PC", "com.google.android.play.feature.HPE_EXPERIENCE", "feature.HPE_EXPERIENCE");
    }
    return *device.playForPc;
}

bool Platform::google_ChromeOS() {
    if (!android()) return false;
    if (!device.chromeOs) device.chromeOs = AskForFeature("google_ChromeOS", "org.chromium.arc", "org.chromium.arc");
    return *device.chromeOs;
}

bool Platform::keyboardAvailable() {
    // These two are taken to have a keyboard without asking. Chrome OS is asked once, and other
    // devices give false.
    if (PC() || google_4_PC()) return true;
    if (!google_ChromeOS()) return false;
    if (!device.keyboard) device.keyboard = AskForField("keyboard", "keyboard", kQwertyKeyboard, "keyboard_ret");
    return *device.keyboard;
}

int Platform::GetAndroidVersion() {
    // Unlike a feature, a missing level is not kept, so the next call asks again; until one comes
    // the version is 0.
    if (!device.sdkLevel) device.sdkLevel = device.bridge->SdkLevel();
    return device.sdkLevel.value_or(0);
}

bool Platform::ChromeOS_keyboard_folded() {
    if (!google_ChromeOS()) return false;
    // The keyboard can be folded while the game runs, so the answer is renewed once it is more
    // than 3 s old.
    if (Time::UnscaledNow() - device.foldedAskedAt > kFoldedAnswerSeconds) {
        device.foldedAskedAt = Time::UnscaledNow();
        device.folded =
            AskForField("ChromeOS_keyboard_folded", "hardKeyboardHidden", kKeyboardHidden, "keyboard_folded_ret");
    }
    return device.folded;
}

// On Chrome OS touch counts only while the keyboard is folded, so the result can change during a
// run.
bool Platform::haveTouch() {
    return mobile() && !google_4_PC() && (!google_ChromeOS() || ChromeOS_keyboard_folded());
}

// The order decides where several flags are set: the desktop profiles also set `google`, so
// testing that first would give `GOOGLE` in place of `LINUX`.
std::string_view Platform::GetPlatformID() {
    if (winStore()) return "WINSTORE";
    if (winStandalone()) return steam() ? "STEAM_WIN" : "WIN";
    if (macOsStandalone()) return steam() ? "STEAM_MAC" : "MAC_APPSTORE";
    if (linuxStandalone()) return steam() ? "STEAM_LINUX" : "LINUX";
    if (iOS()) return "IOS";
    if (nintendoSwitch()) return "SWITCH";
    if (facebook()) return "FACEBOOK";
    if (amazon()) return "AMAZON_STORE";
    return google() ? "GOOGLE" : "UNKNOWN";
}

void Platform::CheckDevMode() {
    if (std::exchange(checkedDevMode, true)) return;

    const std::filesystem::path file = Application::DataFolder() / "dev_mode";
    std::error_code ignored;
    if (!std::filesystem::exists(file, ignored)) return;
    // A folder of that name is not read and leaves the mode off. The check below is for a failed
    // read, not for empty text.
    const auto contents = std::filesystem::is_regular_file(file, ignored) ? ReadFile(file) : std::nullopt;
    if (!contents) return Log::Warning("#CheckDevMode dev_mode cannot be read");

    dev_mode = true;
    dev_mode_contents = *contents;
    Log::Info("#CheckDevMode dev_mode on, dev_mode_contents.Length={}", CharacterCount(dev_mode_contents));
}

void OpenUrl::Open(std::string_view url, std::string_view) {
    if (!url.empty()) Application::OpenUrl(url);
}

}  // namespace dovrask
