/*
 * Defines the calls through which the account layer reaches the game: texts and ids, export,
 * import and comparison of saves, and reactions such as sounds or promo codes. The public virtual
 * methods have bodies that log an error and give a neutral value, so a missing override shows up
 * in the log when it is called. Callers find the adapter through the static `instance`.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cloud/cloud_save_saves.h"
#include "engine/core/named_enum.h"
#include "engine/scene/component.h"

namespace dovrask {

template <class T>
class TypeBuilder;
class Object;

/// Everything that the account layer asks of the game. One adapter lives for the run, made with the start-up scene;
/// a copy in a later scene destroys itself.
class CloudSave_GameInterface : public Component {
public:
    /// How the first set stands to the second: `Better` is the one to keep.
    NESTED_ENUM(CompareSaveResult, Equal, Better, Worse, Conflict);
    NESTED_ENUM(SoundType, ClickButton);

    static void Describe(TypeBuilder<CloudSave_GameInterface>& type);

    // Null until an adapter is created and again once it is destroyed, so check it before use.
    static inline CloudSave_GameInterface* instance = nullptr;

    virtual std::string GetTextsLanguageID() const { return Unimplemented(""); }
    virtual std::string TranslateText(std::string_view) const { return Unimplemented(std::string()); }
    virtual std::string GetGameID() const { return Unimplemented(""); }
    virtual std::string GetGameVersion() const { return Unimplemented(""); }
    virtual void BackToMainMenuScene() { Unimplemented(0); }
    virtual std::uint32_t GetSaveCloudUserId() const { return Unimplemented(0u); }
    virtual CloudSave_Saves ExportGameSaves() const { return Unimplemented(CloudSave_Saves()); }
    virtual void ImportGameSave(const CloudSave_Saves&) { Unimplemented(0); }
    virtual void DeleteLocalSaveOnRegister() { Unimplemented(0); }
    virtual std::string GetSavePreviewLabels() const { return Unimplemented(""); }
    virtual std::string GetSavePreview(const CloudSave_Saves&) const { return Unimplemented(""); }
    virtual CompareSaveResult CompareSave(const CloudSave_Saves&, const CloudSave_Saves&) const {
        return Unimplemented(CompareSaveResult::Equal);
    }
    virtual bool CanSendChangedLocalSaveInCurrentLevel() const { return Unimplemented(true); }
    virtual Object* GetCloudStatusLineObject() const { return Unimplemented(nullptr); }
    virtual bool ShowCloudSavesConflictMessageBox() { return Unimplemented(false); }
    virtual void PlaySound(SoundType) { Unimplemented(0); }
    virtual void OnShowCloudScreens() { Unimplemented(0); }
    virtual bool HaveSaveForPromoCode() const { return Unimplemented(false); }
    virtual std::string GetPromoCodeSkuName(std::string_view) const { return Unimplemented(""); }
    virtual void OnUsePromoCode(std::string_view) { Unimplemented(0); }

protected:
    // Set before a surplus copy asks for its own destruction, so a derived class can tell that
    // copy from the registered adapter.
    bool destroyingUnwantedThis = false;

private:
    void WhenCreated() override;
    void WhenDestroyed() override;

    // T comes from the argument: "" passes through as a character pointer and becomes a
    // std::string at the caller's return, while the 0 given by void methods is simply dropped.
    template <class T>
    static T Unimplemented(T neutral) {
        Log::Error("CloudSave_GameInterface: must be implemented");
        return neutral;
    }
};

}  // namespace dovrask
