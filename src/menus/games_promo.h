#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "engine/render/fwd.h"
#include "engine/scene/object.h"
#include "foundation/platform/www_wrapper.h"

namespace dovrask {

class PictureLoad;

/// The list of our other games, as the server publishes it: `Key=value` lines, an entry from each `ID` line on. The
/// text of each version of the list is kept, so that it is fetched once.
class GamesPromoConfig final : public Component {
public:
    struct GameInfo {
        bool isNew = false;
        std::string ID;
        std::string title;
        std::string info;
        std::string descr;
        std::string newLabel;
        std::string iconFile;
        std::vector<std::string> screensFiles;
        std::string boundleID;
        std::string installLink;
        std::string openLink;
    };
    using Lines = std::vector<std::pair<std::string, std::string>>;

    static void Describe(TypeBuilder<GamesPromoConfig>& type);

    /// What the list needs from the layers round it. Without these it loads nothing.
    static void Init(std::function<std::string()> languageCode, std::function<void(bool)> setNewsletter,
                     std::function<std::string(std::string_view)> configValue,
                     std::function<Lines(std::string_view)> configStartingWith);
    /// None until a list has been read in this run; asking starts the loading.
    static const std::vector<GameInfo>* GetGames();
    static const std::string& GetNewGameID() { return newGameID; }
    static bool HasServices() { return static_cast<bool>(configValue); }
    /// Where a list named by its file alone is found: the folder of the game's own configuration, which moves when
    /// the server does.
    static void SetContentFolder(std::function<std::string()> folder) { contentFolder = std::move(folder); }
    /// Subscribes the logged-in account to the newsletter, or takes it off.
    static void SetNewsletter(bool on);

    /// Reads a downloaded list, after the configuration's own "GamesPromo_" lines.
    static void ReadConfig(std::string_view text);
    static void Forget();

private:
    void WhenCreated() override;
    void WhenStarted() override;

    static inline std::function<std::string()> languageCode;
    static inline std::function<void(bool)> setNewsletter;
    static inline std::function<std::string(std::string_view)> configValue;
    static inline std::function<Lines(std::string_view)> configStartingWith;
    static inline std::function<std::string()> contentFolder;
    static inline Ref<GamesPromoConfig> instance;
    static inline std::string configPath;
    static inline std::string configVer;
    static inline bool initialized = false;
    static inline bool downloading = false;
    static inline std::optional<std::vector<GameInfo>> games;
    static inline std::string newGameID;
};

/// The pictures of the promoted games: from the game's own, from the cache folder, or downloaded into it, three at a
/// time. Each address is fetched at most once a run.
class TextureWWWDownloader final : public Component {
public:
    struct DownloadedTexture {
        std::string filePath;
        std::string fileName;  // empty when the address gives none that is safe to use
        std::optional<WWWwrapper> request;
        std::unique_ptr<PictureLoad> decoding;
        bool cached = false;  // the decoding is of the cached file
        bool done = false;
        TexturePtr texture;
    };
    using Entry = std::shared_ptr<DownloadedTexture>;

    static void Describe(TypeBuilder<TextureWWWDownloader>& type);

    /// The entry of the address, at once; poll its `done`. A resources folder is searched first by the file name.
    static Entry GetTexture(std::string_view filePath, std::string_view resourcesFolder = "");
    /// Where downloaded pictures are kept, apart from everything else in the data folder.
    static std::filesystem::path CacheFolder();
    /// The last part of an address, or nothing when that cannot safely name a file.
    static std::string FileNameOf(std::string_view address);
    static void Forget();

private:
    void WhenCreated() override;
    void Update() override;
    void Finish(DownloadedTexture& entry);

    static inline Ref<TextureWWWDownloader> instance;
    std::vector<Entry> textures;
};

}  // namespace dovrask
