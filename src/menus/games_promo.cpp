/*
 * Turns a text list of promoted games into entries in memory and supplies the pictures they name.
 * GetGames creates a lasting object whose routine waits for the configuration to name a list,
 * takes the text from the preferences or the network, and parses it with ReadConfig; until then
 * the result is null. Init has to come first, since the routine reads path and version through its
 * services. Pictures go their own way: GetTexture returns a shared entry at once, and Update
 * carries it from request through decoding to done over later frames.
 */
#include "menus/games_promo.h"

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "engine/render/texture.h"
#include "engine/scene/type_builder.h"
#include "foundation/platform/platform.h"

namespace dovrask {
namespace {

// The version of the list is appended to this, so a new version finds no stored text and is
// downloaded.
constexpr std::string_view kStoredPrefix = "GamesPromoConfig_";
constexpr std::string_view kConfigPrefix = "GamesPromo_";
constexpr int kDownloadsAtOnce = 3;

bool IsLanguage(std::string_view code, std::string_view current) {
    // Each pair holds the code used in the list, then the player's language code: a key ending in
    // DE also serves a player whose code is GE.
    constexpr std::pair<std::string_view, std::string_view> kAlike[] = {
        {"DE", "GE"}, {"ID", "IN"}, {"UK", "UA"}, {"ZH", "CH"}};
    return EqualsIgnoringCase(code, current) || std::ranges::find(kAlike, std::pair(code, current)) != std::end(kAlike);
}

/// A comment runs from the first single slash to the end of the line; the slashes of an address's scheme are not one.
std::string_view WithoutComment(std::string_view line) {
    // "Icon=a.png / new" becomes "Icon=a.png", while a line whose first slash follows a scheme
    // comes back whole.
    const size_t slash = line.find('/');
    if (slash == line.npos) return line;
    const std::string before = ToLower(line.substr(0, slash));
    for (const std::string_view scheme : {"ftp:", "http:", "https:"}) {
        if (before.ends_with(scheme)) return line;
    }
    return Trim(line.substr(0, slash));
}

/// "Title_DE" and its kind: the field is set in the player's language, or in English while it has nothing better.
bool SetTranslated(std::string_view key, std::string_view value, std::string_view name, std::string& field,
                   std::string_view language) {
    // A key that is no longer than the name carries no language code and is not handled here.
    if (key.size() <= name.size() || !EqualsIgnoringCase(key.substr(0, name.size()), name)) return false;
    const std::string_view code = key.substr(name.size());
    // For a German player, an English title fills the empty field and a later German one replaces
    // it; in the other order the English one finds the field filled and is passed over.
    if (IsLanguage(code, language) || (code == "EN" && field.empty())) field = Replace(value, "\\n", "\n");
    // True even when the language is not wanted, so that the key still counts as known.
    return true;
}

/// Sets the field of the game that the key names. False for a key that the list has no use for.
bool SetField(GamesPromoConfig::GameInfo& game, std::string_view key, std::string_view value, std::string_view language,
              const std::string& folder) {
    // Keys that the list may hold and this game has no use for: a logo, and the links of other stores.
    constexpr std::string_view kUnused[] = {"Logo",
                                            "AmazonAppstoreBundleID",
                                            "AmazonAppstoreLink",
                                            "SteamAppId",
                                            "SteamLink",
                                            "WinStoreBundleID",
                                            "WinStoreLink",
                                            "IOSBundleID",
                                            "IOSLink",
                                            "IOSLinkCH",
                                            "OSXBundleID",
                                            "OSXLink"};
    const auto is = [key](std::string_view name) { return EqualsIgnoringCase(key, name); };
    // The four SetTranslated calls store their value while the condition is being tested, which is
    // why their branch has an empty body.
    if (is("Title")) {
        game.title = value;
    } else if (SetTranslated(key, value, "Title_", game.title, language) ||
               SetTranslated(key, value, "Info_", game.info, language) ||
               SetTranslated(key, value, "Descr_", game.descr, language) ||
               SetTranslated(key, value, "NewLabel_", game.newLabel, language)) {
    } else if (is("Icon")) {
        game.iconFile = folder + std::string(value);
    } else if (is("Screen")) {
        game.screensFiles.push_back(folder + std::string(value));
    } else if (is("OpenLink")) {
        game.openLink = value;
    } else if (is("GoogleBundleID") || is("UDPHuaweiBundleID")) {
        // The key is recognised on every platform but stored on its own alone, so a list shared
        // between stores raises no warnings.
        if (is("GoogleBundleID") ? Platform::google() : Platform::udp_huawei()) game.boundleID = value;
    } else if (is("GoogleLink") || is("UDPHuaweiLink")) {
        if (is("GoogleLink") ? Platform::google() : Platform::udp_huawei()) game.installLink = value;
    } else {
        return std::ranges::any_of(kUnused, is);
    }
    return true;
}

}  // namespace

void GamesPromoConfig::Describe(TypeBuilder<GamesPromoConfig>&) {}

void GamesPromoConfig::Init(std::function<std::string()> languageCode, std::function<void(bool)> setNewsletter,
                            std::function<std::string(std::string_view)> configValue,
                            std::function<Lines(std::string_view)> configStartingWith) {
    GamesPromoConfig::languageCode = std::move(languageCode);
    GamesPromoConfig::setNewsletter = std::move(setNewsletter);
    GamesPromoConfig::configValue = std::move(configValue);
    GamesPromoConfig::configStartingWith = std::move(configStartingWith);
}

const std::vector<GamesPromoConfig::GameInfo>* GamesPromoConfig::GetGames() {
    // WhenCreated sets the instance while the component is being added, so repeated calls do not
    // pile up holders.
    if (!instance) {
        Object& holder = Object::Create("GamesPromoConfig");
        holder.Persist();
        holder.Add<GamesPromoConfig>();
    }
    // Points into the shared static list: a later ReadConfig replaces what it shows, and Forget
    // ends it.
    return games ? &*games : nullptr;
}

void GamesPromoConfig::SetNewsletter(bool on) {
    if (setNewsletter) setNewsletter(on);
}

// Drops the services along with the list, so Init must be called again before another list can
// load.
void GamesPromoConfig::Forget() {
    languageCode = {};
    setNewsletter = {};
    configValue = {};
    configStartingWith = {};
    contentFolder = {};
    instance = {};
    configPath.clear();
    configVer.clear();
    initialized = downloading = false;
    games.reset();
    newGameID.clear();
}

// At once, so that whoever asks again in the same frame finds this one.
void GamesPromoConfig::WhenCreated() {
    if (instance) return object().Destroy();
    instance = this;
}

void GamesPromoConfig::WhenStarted() {
    // The loop below calls configValue on each pass, and calling an empty std::function throws.
    if (!HasServices()) return Log::Error("GamesPromo: Init not called");
    // The list is read once a run. Until the configuration names one, as the built-in one never does, there is none.
    Run([]() -> Routine {
        while (!initialized) {
            // Path and version are asked for anew on each pass, because the configuration may name
            // the list later. A bare "list.txt" gets the content folder put in front; a full
            // address stays as it is.
            configPath = configValue("GamesPromoFile");
            if (!configPath.empty() && !Contains(configPath, "://") && contentFolder)
                configPath = fmt::format("{}/{}", contentFolder(), configPath);
            configVer = configValue("GamesPromoVer");
            const std::string key = std::string(kStoredPrefix) + configVer;
            if (!configPath.empty() && Preferences::HasKey(key)) {
                ReadConfig(Preferences::GetString(key));
                initialized = true;
            } else if (!configPath.empty()) {
                const WWWwrapper request(WWWwrapper::WithSecureProtocol(configPath));
                co_await request;
                if (request.error().empty()) {
                    // What is kept is the raw text, not the parsed entries, so each run applies
                    // its own language and configuration lines to it.
                    Preferences::SetString(key, request.text());
                    ReadConfig(request.text());
                } else {
                    Log::Warning("GamesPromo: Finished downloading config - error {}", request.error());
                }
                initialized = true;  // no second try in this run
            } else {
                // No list is named yet; ask again in half a second.
                co_await Seconds(0.5f);
            }
        }
    }());
}

void GamesPromoConfig::ReadConfig(std::string_view text) {
    newGameID.clear();
    // The UTF-8 byte order mark would otherwise stick to the first key, which would then match
    // nothing.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::string combined;
    // A configuration key "GamesPromo_NewGameID" with the value "abc" becomes the line
    // "NewGameID=abc". These lines stand ahead of the downloaded text, which matters where the
    // first value wins.
    if (configStartingWith) {
        for (const auto& [key, value] : configStartingWith(kConfigPrefix))
            combined += "\n" + key.substr(kConfigPrefix.size()) + "=" + value;
    }
    if (!combined.empty()) combined += "\n";
    combined = Replace(combined + std::string(text), "\r\n", "\n");

    const std::string language = languageCode ? languageCode() : "EN";
    const std::string ownId = configValue ? configValue("GameID") : "";
    // Each entry begins at its ID; what comes before the first belongs to none.
    std::vector<GameInfo> read;
    const std::string_view list = configPath;
    // Icon and screen files are named relative to the list: with the list at "promo/list.txt",
    // "a.png" becomes "promo/a.png".
    const std::string folder(list.substr(0, list.rfind('/') == list.npos ? list.size() : list.rfind('/') + 1));

    // Counts lines of the combined text, so added configuration lines shift the numbers in the
    // warnings.
    int number = 0;
    for (const std::string_view raw : Split(combined, '\n')) {
        ++number;
        std::string_view line = Trim(raw);
        // Lines of comment alone must be skipped before WithoutComment, which would empty them and
        // so cause a warning about a missing "=".
        if (line.empty() || line.starts_with("//")) continue;
        line = WithoutComment(line);
        const size_t equals = line.find('=');
        if (equals == line.npos) {
            Log::Warning("GamesPromo: Incorrect config line num {} without = : {}", number, line);
            continue;
        }
        const std::string_view key = Trim(line.substr(0, equals));
        const std::string_view value = Trim(line.substr(equals + 1));
        if (EqualsIgnoringCase(key, "NewGameID")) {
            // The first value wins, so one from the configuration outranks the one in the
            // downloaded list.
            if (newGameID.empty()) newGameID = value;
        } else if (EqualsIgnoringCase(key, "ID")) {
            GameInfo& game = read.emplace_back();
            game.ID = value;
            // Compared as the entry begins, so NewGameID has to stand above the ID it marks.
            game.isNew = game.ID == newGameID;
        } else if (GameInfo ignored; !SetField(read.empty() ? ignored : read.back(), key, value, language, folder)) {
            // Fields ahead of the first ID went into the throwaway entry, so an unknown key among
            // them is still reported.
            Log::Warning("GamesPromo: Unknown config key {}", line);
        }
    }
    // Listed are the games that lead somewhere, but for this one.
    std::erase_if(read, [&](const GameInfo& game) {
        return (game.installLink.empty() && game.openLink.empty()) || EqualsIgnoringCase(game.ID, ownId);
    });
    // Has to follow the filter: "OpenLink=null" keeps a game listed that has no install link here,
    // and clearing it sooner would drop that game.
    for (GameInfo& game : read) {
        if (game.openLink == "null") game.openLink.clear();
    }
    games = std::move(read);
}

// Images ----------------------------------------------------------------------------------------------------------

void TextureWWWDownloader::Describe(TypeBuilder<TextureWWWDownloader>&) {}

void TextureWWWDownloader::WhenCreated() {
    if (instance) return object().Destroy();
    instance = this;
    object().Persist();
}

void TextureWWWDownloader::Forget() {
    instance = {};
}

std::filesystem::path TextureWWWDownloader::CacheFolder() {
    return Application::DataFolder() / "GamesPromo";
}

std::string TextureWWWDownloader::FileNameOf(std::string_view address) {
    const size_t slash = address.rfind('/');
    const std::string_view name = slash == address.npos ? address : address.substr(slash + 1);
    // The name is appended to the cache folder, so a step such as ".." or a backslash, a separator
    // on Windows, yields no name. "a/b/pic.png" gives "pic.png", and an address ending in a slash
    // gives nothing.
    const bool unsafe = std::ranges::any_of(name, [](unsigned char c) { return c < 0x20 || c == 0x7f || c == '\\'; });
    if (name.empty() || name == "." || name == ".." || unsafe) return "";
    return std::string(name);
}

TextureWWWDownloader::Entry TextureWWWDownloader::GetTexture(std::string_view filePath,
                                                             std::string_view resourcesFolder) {
    if (!instance) Object::Create("TextureWWWDownloader").Add<TextureWWWDownloader>();
    if (!instance) {
        Log::Error("TextureWWWDownloader: No instance");
        return std::make_shared<DownloadedTexture>();
    }
    // A repeated request shares the existing entry, and with it any download already under way.
    for (const Entry& known : instance->textures) {
        if (EqualsIgnoringCase(known->filePath, filePath)) return known;
    }
    Entry entry = instance->textures.emplace_back(std::make_shared<DownloadedTexture>());
    entry->filePath = filePath;
    entry->fileName = FileNameOf(filePath);
    if (filePath.empty()) {
        // Done without a texture, so Update starts no request for it.
        entry->done = true;
        return entry;
    }
    if (entry->fileName.empty()) {
        Log::Warning("TextureWWWDownloader: '{}' names no file that can be kept; it is downloaded each run", filePath);
        // Left with neither request nor decoding, the state in which Update starts a download.
        return entry;
    }
    if (!resourcesFolder.empty()) {
        const std::string_view name = entry->fileName;
        // Resources are looked up without the extension: "icon.png" in the folder "Promo" is
        // sought as "Promo/icon".
        const std::string key = fmt::format("{}/{}", resourcesFolder, name.substr(0, name.rfind('.')));
        if (Resources::Find(eResource::textures, key)) {
            entry->texture = Texture::Find(key);
            entry->done = true;
            return entry;
        }
    }
    const std::filesystem::path cached = CacheFolder() / entry->fileName;
    std::error_code error;
    // The overload with an error code reports a missing file or folder as false instead of
    // throwing.
    if (std::filesystem::is_regular_file(cached, error)) {
        entry->decoding = std::make_unique<PictureLoad>(cached);
        // Tells Finish that a failed decoding can still be made good by a download.
        entry->cached = true;
    }
    return entry;
}

void TextureWWWDownloader::Update() {
    int running = 0;
    for (const Entry& entry : textures) {
        if (entry->decoding && entry->decoding->Done()) Finish(*entry);
        std::optional<WWWwrapper>& request = entry->request;
        if (request && request->isDone()) {
            if (!request->error().empty()) {
                Log::Warning("TextureWWWDownloader: {} could not be downloaded: {}", entry->fileName, request->error());
                // A failed download is final for this run: the entry is done and its texture stays
                // empty.
                entry->done = true;
            } else {
                std::error_code error;
                if (!entry->fileName.empty()) std::filesystem::create_directories(CacheFolder(), error);
                const std::filesystem::path file = entry->fileName.empty() ? "" : CacheFolder() / entry->fileName;
                entry->decoding = std::make_unique<PictureLoad>(request->data(), file);
            }
            // Without this the finished request would be handled again on the next pass. Its slot
            // is not counted, so an entry further on can start at once.
            request.reset();
        } else if (request) {
            ++running;
        } else if (!entry->done && !entry->decoding && running < kDownloadsAtOnce) {
            request.emplace(WWWwrapper::WithSecureProtocol(entry->filePath));
            ++running;
        }
    }
}

void TextureWWWDownloader::Finish(DownloadedTexture& entry) {
    entry.texture = entry.decoding->Take();
    if (!entry.decoding->WriteFault().empty())
        Log::Warning("TextureWWWDownloader: Texture save to cache exception {}", entry.decoding->WriteFault());
    entry.decoding.reset();
    // Clearing the mark allows a single fallback: if the downloaded picture fails as well, the
    // entry ends as done without a texture. Until then, with the decoding reset and done still
    // false, Update sees an entry that needs fetching.
    if (!entry.texture && std::exchange(entry.cached, false)) {
        // Fetched again on the next pass, and the picture that arrives replaces the file.
        Log::Warning("TextureWWWDownloader: Load from cache exception {} is not a picture", entry.fileName);
        return;
    }
    if (!entry.texture)
        Log::Warning("TextureWWWDownloader: Texture cast exception {} is not a picture", entry.fileName);
    entry.done = true;
}

}  // namespace dovrask
