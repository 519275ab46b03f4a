#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/named_enum.h"
#include "foundation/platform/android_bridge.h"

namespace dovrask {

/// A build's flags, chosen once at start: the desktop's and the phone's, and for trying what only other editions
/// reach, the paid edition, products paid with gold, and the desktop store's edition, which gives purchases back only
/// when the player asks.
NAMED_ENUM(eProfile, desktop, phone, paid, goldPrices, manualRestore);

/// The store, device family and edition that a build is for.
struct BuildFlags {
    static BuildFlags Of(eProfile profile);

    bool editor = false;
    bool android = false;
    bool iOS = false;
    bool winStandalone = false;
    bool macOsStandalone = false;
    bool linuxStandalone = false;
    bool webGL = false;
    bool nintendoSwitch = false;

    bool google = false;
    bool amazon = false;
    bool udp = false;
    bool steam = false;
    bool winStore = false;
    bool facebook = false;

    bool paidGame = false;
    bool useIAP = false;
    bool noAds = false;
    bool testVersionWithoutSaves = false;
    bool inappsForGold = false;  // the career's gold pays for the products, and no store is reached
};

/// What the game knows of the build and of the device that it runs on.
class Platform {
public:
    /// A shipped build has the profile that DOVRASK_PROFILE names; tools and tests choose before the game starts.
    static void Select(eProfile profile) { Select(BuildFlags::Of(profile)); }
    static void Select(const BuildFlags& flags, std::unique_ptr<AndroidBridge> bridge = nullptr);
    static const BuildFlags& Flags() { return build; }

    static bool editor() { return build.editor; }
    static bool android() { return build.android; }
    static bool iOS() { return build.iOS; }
    static bool winStandalone() { return build.winStandalone; }
    static bool macOsStandalone() { return build.macOsStandalone; }
    static bool linuxStandalone() { return build.linuxStandalone; }
    static bool webGL() { return build.webGL; }
    static bool nintendoSwitch() { return build.nintendoSwitch; }
    static bool standalone() { return winStandalone() || macOsStandalone() || linuxStandalone(); }
    static bool mobile() { return android() || iOS(); }
    static bool PC() { return standalone(); }
    static bool console() { return nintendoSwitch(); }

    static bool google() { return build.google; }
    static bool amazon() { return build.amazon; }
    static bool udp() { return build.udp; }
    static bool udp_huawei();
    static bool steam() { return build.steam; }
    static bool winStore() { return build.winStore; }
    static bool facebook() { return build.facebook; }

    /// Whether the store gives back what was bought only when the player asks, from the settings.
    static bool restoresPurchasesOnRequest() { return iOS() || steam() || macOsStandalone(); }

    static bool paidGame() { return build.paidGame; }
    static bool useIAP() { return build.useIAP; }
    static bool noAds() { return build.noAds; }
    static bool testVersionWithoutSaves() { return build.testVersionWithoutSaves; }

    /// These ask the device once and keep the answer.
    static bool google_4_PC();
    static bool google_ChromeOS();
    static bool keyboardAvailable();
    /// Names this installation to the account server: made on first use and kept in the preferences.
    static std::string DeviceUniqueIdentifier();
    static int GetAndroidVersion();

    /// These follow a keyboard that is folded away during a run.
    static bool ChromeOS_keyboard_folded();
    static bool haveTouch();
    static bool haveAccelerometer() { return haveTouch(); }
    static bool mouseAvailable() { return !haveTouch(); }
    /// A desktop, or an Android device that is being used like one.
    static bool desktopLike() { return PC() || google_4_PC() || (google_ChromeOS() && !ChromeOS_keyboard_folded()); }

    static std::string_view GetPlatformID();

    /// Reads the file "dev_mode" in the data folder, once a run. Its lines override the configuration.
    static void CheckDevMode();
    /// As when the program starts: the profile it was built for, and no file read.
    static void Forget();
    static inline bool dev_mode = false;
    static inline std::string dev_mode_contents;

    static inline bool inappsForGold = false;
    static constexpr std::string_view str0xA0 = "\u00a0";

private:
    static BuildFlags build;
    static inline bool checkedDevMode = false;
};

/// Opens a web address in the browser. An empty one does nothing.
struct OpenUrl {
    static void Open(std::string_view url, std::string_view steamBundleID = "");
};

/// The desktop store's client, which no build links yet.
struct SteamManager {
    static constexpr bool Initialized() { return false; }
};

}  // namespace dovrask
