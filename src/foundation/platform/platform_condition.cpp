/*
 * Shows or hides an object once, when its component starts, by matching ticks against facts about
 * the running build. Describe ties each tick to the name it is stored under. WhenStarted asks
 * Holds, which pairs every tick with an answer from Platform, and one pair true on both sides is
 * enough to keep the object.
 */
#include "foundation/platform/platform_condition.h"

#include "engine/scene/type_builder.h"
#include "foundation/platform/platform.h"

namespace dovrask {

void PlatformCondition::Describe(TypeBuilder<PlatformCondition>& type) {
    type.Field("showIfGoogle", &PlatformCondition::showIfGoogle)
        .Field("showIfGoogle_4_PC", &PlatformCondition::showIfGoogle_4_PC)
        .Field("showIfGoogle_ChromeOS", &PlatformCondition::showIfGoogle_ChromeOS)
        .Field("showIfAmazonAppstore", &PlatformCondition::showIfAmazonAppstore)
        .Field("showIfUDP", &PlatformCondition::showIfUDP)
        .Field("showIfWindowsStore", &PlatformCondition::showIfWindowsStore)
        .Field("showIfWindowsSteam", &PlatformCondition::showIfWindowsSteam)
        .Field("showIfWindowsOther", &PlatformCondition::showIfWindowsOther)
        .Field("showIfIOS", &PlatformCondition::showIfIOS)
        .Field("showIfMacOsAppStore", &PlatformCondition::showIfMacOsAppStore)
        .Field("showIfMacOsSteam", &PlatformCondition::showIfMacOsSteam)
        .Field("showIfLinuxSteam", &PlatformCondition::showIfLinuxSteam)
        .Field("showIfNintendoSwitch", &PlatformCondition::showIfNintendoSwitch)
        .Field("destroyIfNotShow", &PlatformCondition::destroyIfNotShow);
}

void PlatformCondition::WhenStarted() {
    if (Holds()) return;
    object().SetActive(false);
    // Destroying is optional; without it the object stays in the scene, merely inactive.
    if (destroyIfNotShow) object().Destroy();
}

bool PlatformCondition::Holds() const {
    const bool steam = Platform::steam();
    // The three Google ticks exclude one another here: with showIfGoogle as the only tick, the
    // object is hidden on a PC or ChromeOS device.
    const bool plainGoogle = Platform::google() && !Platform::google_4_PC() && !Platform::google_ChromeOS();
    // The steam flag chooses which tick speaks for Windows and macOS. On a Windows Steam build,
    // showIfWindowsSteam = false and showIfWindowsOther = true make that row false, because the
    // second tick is not looked at.
    const std::pair<bool, bool> conditions[] = {
        {showIfGoogle, plainGoogle},
        {showIfGoogle_4_PC, Platform::google_4_PC()},
        {showIfGoogle_ChromeOS, Platform::google_ChromeOS()},
        {showIfAmazonAppstore, Platform::amazon()},
        {showIfUDP, Platform::udp()},
        {showIfWindowsStore, Platform::winStore()},
        {steam ? showIfWindowsSteam : showIfWindowsOther, Platform::winStandalone()},
        {showIfIOS, Platform::iOS()},
        {steam ? showIfMacOsSteam : showIfMacOsAppStore, Platform::macOsStandalone()},
        {showIfLinuxSteam, Platform::linuxStandalone() && steam},
        {showIfNintendoSwitch, Platform::nintendoSwitch()},
    };
    // A build that matches no row, such as one with only webGL set, hides the object even with
    // every tick on.
    return std::ranges::any_of(conditions, [](auto condition) { return condition.first && condition.second; });
}

}  // namespace dovrask
