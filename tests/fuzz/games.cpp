// The list of our other games, as the server publishes it, and the cache names of the pictures that it names.

#include "fuzz.h"
#include "menus/games_promo.h"

using namespace dovrask;

namespace {

void RequireSafeName(const std::string& address) {
    const std::string name = TextureWWWDownloader::FileNameOf(address);
    const bool inside = name.empty() || (name != "." && name != ".." && name.find('/') == name.npos &&
                                         name.find('\\') == name.npos && name.find('\0') == name.npos);
    Require(inside, "a picture's cache name stays inside the cache folder");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PrepareGame();
    GamesPromoConfig::ReadConfig(TextOf(data, size));
    const auto* games = GamesPromoConfig::GetGames();
    Require(games != nullptr, "a list that was read is there");
    for (const auto& game : *games) {
        Require(!game.installLink.empty() || !game.openLink.empty(), "a listed game leads somewhere");
        RequireSafeName(game.iconFile);
        for (const std::string& screen : game.screensFiles) RequireSafeName(screen);
    }
    return 0;
}
