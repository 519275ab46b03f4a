/*
 * Answers the cloud layer's questions about the game and carries out its requests. Saves, previews
 * and comparisons are handed on to CloudCareer, promotional codes to Purchases, and the remaining
 * methods reach into the scene, the texts and the sounds. It keeps no state of its own here, so
 * each answer reflects the moment of the call.
 */
#include "cloud/cloud_save_game.h"

#include "career/account/cloud_career.h"
#include "career/account/purchases.h"
#include "career/shop/product_texts.h"
#include "engine/core/strings.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"
#include "foundation/language/trl.h"
#include "records/player.h"
#include "ui/effects/switches.h"
#include "ui/mui_sound.h"

namespace dovrask {

void CloudSave_Game::Describe(TypeBuilder<CloudSave_Game>& type) {
    type.Extends<CloudSave_GameInterface>();
}

std::string CloudSave_Game::GetTextsLanguageID() const {
    return Trl::GetLanguage();
}

std::string CloudSave_Game::TranslateText(std::string_view trl) const {
    // Only a text that begins with a small "t" is taken for a key; others come back unchanged.
    return trl.starts_with('t') ? Trl::Get(trl) : std::string(trl);
}

void CloudSave_Game::BackToMainMenuScene() {
    Scene::Load("menu");
}

std::uint32_t CloudSave_Game::GetSaveCloudUserId() const {
    return CloudCareer::GetSaveCloudUserId();
}

CloudSave_Saves CloudSave_Game::ExportGameSaves() const {
    return CloudCareer::ExportCloudSave();
}

void CloudSave_Game::ImportGameSave(const CloudSave_Saves& saves) {
    CloudCareer::ImportCloudSave(saves);
}

void CloudSave_Game::DeleteLocalSaveOnRegister() {
    CloudCareer::DeleteSaveOnRegisterNewCloudAccount();
}

std::string CloudSave_Game::GetSavePreviewLabels() const {
    return CloudCareer::GetSavePreviewLabels();
}

std::string CloudSave_Game::GetSavePreview(const CloudSave_Saves& saves) const {
    return CloudCareer::GetSavePreview(saves);
}

CloudSave_Game::CompareSaveResult CloudSave_Game::CompareSave(const CloudSave_Saves& save1,
                                                              const CloudSave_Saves& save2) const {
    using enum CompareSaveResult;
    // Settles the cases where a side holds no saves at all: two empty sides are equal, and one
    // empty side is the worse.
    const bool firstEmpty = save1.GetSavesCount() == 0, secondEmpty = save2.GetSavesCount() == 0;
    if (firstEmpty || secondEmpty) return firstEmpty == secondEmpty ? Equal : firstEmpty ? Worse : Better;
    // Equal counts are needed as well as matching texts, since a second set with one save more
    // would otherwise pass as the same.
    const bool same = save1.GetSavesCount() == save2.GetSavesCount() &&
                      std::ranges::all_of(save1.All(), [&](const CloudSave_Save& save) {
                          return save.save == save2.GetSave(save.name);
                      });
    if (same) return Equal;
    // The two enums are matched by number, so their values must stay in step. From here the
    // gameplay document alone decides.
    return static_cast<CompareSaveResult>(ToInt(CloudCareer::CompareSave(save1, save2)));
}

Object* CloudSave_Game::GetCloudStatusLineObject() const {
    // Gives null when either the camera or the line below it is missing, as can happen outside a
    // scene that has them.
    Object* camera = Scene::Find("MUI_Camera");
    return camera ? camera->Find("MENU/Anchor lower left/Cloud_Status_Text") : nullptr;
}

// True means that the box is now up. Any scene but the menu, or a missing camera or box, gives
// false and changes nothing.
bool CloudSave_Game::ShowCloudSavesConflictMessageBox() {
    if (!EqualsIgnoringCase(Scene::Name(), "menu")) return false;
    Object* camera = Scene::Find("MUI_Camera");
    Object* box = camera ? camera->Find("CloudConflictMessage") : nullptr;
    if (!box) return false;
    // The hiding comes first, so that the box is the last thing to be switched.
    if (auto* showHide = camera->Get<MUI_setup_ShowHide>()) showHide->MUISetupHideAll(true);
    box->SetActive(true);
    return true;
}

void CloudSave_Game::PlaySound(SoundType sound) {
    // Other kinds of sound are passed over in silence.
    if (sound == SoundType::ClickButton) MUI_Sound::Play(MUI_Sound::kPress);
}

bool CloudSave_Game::HaveSaveForPromoCode() const {
    return Player::HasCommonSave();
}

std::string CloudSave_Game::GetPromoCodeSkuName(std::string_view sku) const {
    // A product that this version does not sell yet is named by its id.
    std::string name = ProductTexts::GetName(sku);
    return name.empty() ? std::string(sku) : name;
}

void CloudSave_Game::OnUsePromoCode(std::string_view sku) {
    Purchases::AddPromoSku(sku);
}

}  // namespace dovrask
