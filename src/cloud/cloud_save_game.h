#pragma once

#include "cloud/cloud_save_game_interface.h"
#include "foundation/platform/deployment.h"
#include "foundation/platform/platform.h"

namespace dovrask {

/// This game as the account layer sees it. Its answers come from the career, so they are written beside it
/// (career/account/cloud_save_game.cpp); the constants here are read everywhere.
class CloudSave_Game final : public CloudSave_GameInterface {
public:
    static constexpr std::string_view gameID = Deployment::gameID;
    static constexpr std::string_view gameVersion = "1.0.0.0";
    static constexpr std::string_view gameplaySaveName = "gameplay";

    static void Describe(TypeBuilder<CloudSave_Game>& type);

    /// Start-up goes through the account scene, which returns to the main menu at once unless it has something to
    /// show. A build without saves has nothing to keep.
    static bool IsCloudEnabled() { return !Platform::testVersionWithoutSaves() && !Platform::nintendoSwitch(); }

    std::string GetTextsLanguageID() const override;
    std::string TranslateText(std::string_view trl) const override;
    std::string GetGameID() const override { return std::string(gameID); }
    std::string GetGameVersion() const override { return std::string(gameVersion); }
    void BackToMainMenuScene() override;
    std::uint32_t GetSaveCloudUserId() const override;
    CloudSave_Saves ExportGameSaves() const override;
    void ImportGameSave(const CloudSave_Saves& saves) override;
    void DeleteLocalSaveOnRegister() override;
    std::string GetSavePreviewLabels() const override;
    std::string GetSavePreview(const CloudSave_Saves& saves) const override;
    CompareSaveResult CompareSave(const CloudSave_Saves& save1, const CloudSave_Saves& save2) const override;
    bool CanSendChangedLocalSaveInCurrentLevel() const override { return true; }
    Object* GetCloudStatusLineObject() const override;
    bool ShowCloudSavesConflictMessageBox() override;
    void PlaySound(SoundType sound) override;
    void OnShowCloudScreens() override {}
    bool HaveSaveForPromoCode() const override;
    std::string GetPromoCodeSkuName(std::string_view sku) const override;
    void OnUsePromoCode(std::string_view sku) override;
};

}  // namespace dovrask
