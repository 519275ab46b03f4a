#pragma once

#include <cstdint>

#include "cloud/cloud_save_saves.h"
#include "engine/core/named_enum.h"

namespace dovrask {

/// How one set of saves stands to another; `Better` is newer.
NAMED_ENUM(CompareSaveResult, Equal, Better, Worse, Conflict);

/// The careers as the account layer carries them: one JSON document of all records, beside the editor's campaigns.
class CloudCareer {
public:
    static constexpr std::string_view gameplaySaveName = "gameplay";

    static CloudSave_Saves ExportCloudSave();
    static std::string ExportGameplayCloudSave();
    /// Replaces everything that is stored. A document that cannot be read changes nothing, and gives false.
    static bool ImportCloudSave(const CloudSave_Saves& saves);
    static bool ImportGameplayCloudSave(std::string_view text);

    static CompareSaveResult CompareSave(const CloudSave_Saves& a, const CloudSave_Saves& b);
    /// Two columns of five lines, for choosing between saves.
    static std::string GetSavePreviewLabels();
    static std::string GetSavePreview(const CloudSave_Saves& saves);

    /// The account under which the stored saves were begun, or 0.
    static std::uint32_t GetSaveCloudUserId();
    static std::uint32_t GetSaveCloudUserId(std::string_view commonSave);
    static void DeleteSaveOnRegisterNewCloudAccount();

    /// For testers: imports a document and loads every nation from it.
    static void TestCloudSave(std::string_view text);
};

}  // namespace dovrask
