// The community's requests as the server takes them from anyone, on a store of a few campaigns, and the game reading
// whatever the server answers; the same for the editor's translate button, and whatever a translation service answers.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "actions.h"
#include "campaigns/custom_campaign_data.h"
#include "campaigns/server_www.h"
#include "codec.h"
#include "editor/editor_windows.h"
#include "fuzz.h"
#include "seed.h"
#include "store.h"
#include "translate.h"

using namespace dovrask;
namespace server = dovrask::server;

namespace {

// The server is set up with this key and the forms below send it as their Hash, so both must use
// the same constant.
constexpr std::string_view kKey = "fuzz-access-key";
// Those that a player may send without logging in; the others stop at the credential, which takes a while to check.
constexpr std::string_view kActions[] = {"GetGameSavesListV2", "GetGameSaveV2", "GetChallangeOfTheDayLeaderboard"};

// The actions are built on the store that the first member owns. Members are destroyed in reverse
// order, so the store must stay declared before the actions.
struct Server {
    std::unique_ptr<server::Store> store;
    std::unique_ptr<server::Actions> actions;
};

// Built at the first call and shared by all later inputs, so what a request changes in the store
// is still there for the next one.
Server& TheServer() {
    static Server running = [] {
        std::string folder = std::filesystem::temp_directory_path() / "dovrask-fuzz-server-XXXXXX";
        // mkdtemp writes the folder's real name over the X's in place, so it needs the string's
        // own buffer; the paths below use the name it leaves there.
        if (!mkdtemp(folder.data())) std::abort();
        Server made;
        made.store = server::OpenStore("", folder);
        server::LoadSeed(*made.store, DOVRASK_SERVER_TEST_SEED, 1'750'000'000);
        // The clock stands still at the moment that the seed was loaded with, so an input's
        // outcome does not depend on the day it is run.
        made.actions = std::make_unique<server::Actions>(
            *made.store, server::ActionSettings{.accessKey = std::string(kKey),
                                                .salt = "SaltSaltSaltSaltSaltSaltSaltSalt",
                                                .outbox = std::filesystem::path(folder) / "outbox",
                                                .now = [] { return std::int64_t{1'750'000'000}; }});
        // Moving the pointers out leaves the store itself where it is, so what the actions were
        // given stays valid.
        return made;
    }();
    return running;
}

// Copies the campaign out of a read transaction, so that it can be compared after the transaction
// has ended. Empty when the store has none with this id.
std::optional<server::Campaign> Stored(std::int64_t id) {
    std::optional<server::Campaign> campaign;
    TheServer().store->Run(server::Store::Access::read,
                           [&](server::StoreTransaction& tx) { campaign = tx.CampaignById(id); });
    return campaign;
}

// Compares what the game read with the store's own campaign rather than with the reply's text. The
// first check ends the run when the campaign is missing, so the second may dereference it.
void CheckItem(const ServerCustomCampaignItem& item) {
    const std::optional<server::Campaign> campaign = Stored(item.guid);
    Require(campaign && campaign->listed, "the server lists only listed campaigns");
    Require(item.missions == campaign->missions && item.nation == campaign->nation,
            "the game reads a campaign's figures as the server keeps them");
}

/// A translation kept in a campaign's name reads back from the campaign's text as it was taken.
void CheckKept(const std::string& translated) {
    CustomMissionTranslatedText name("Name");
    name.SetText("DE", translated);
    const auto again = CustomMissionTranslatedText::Parse(name.StoreToString());
    Require(again && again->GetText("DE", false) == translated, "a translation reads back from the campaign's name");
}

// The text plays two parts: first a translation service's raw reply, then a text for the server's
// own translator, whose reply the editor must be able to read.
void CheckTranslation(std::string_view text) {
    if (const auto translated = EditorTranslatorWindow::ReadTranslation(text)) CheckKept(*translated);
    for (const auto& [from, to] : {std::pair{"en", "de"}, {"DE", "en"}, {"auto", "de"}, {"fr", "de"}}) {
        const std::string translated = server::Translate(text, from, to);
        // Binding on plain texts alone: for another text the first half holds and the translation
        // may be anything.
        Require(!server::IsPlainText(text) || server::IsPlainText(translated), "a plain text translates to one");
        const auto read = EditorTranslatorWindow::ReadTranslation(server::TranslationReply(translated));
        Require(read.has_value(), "the server's reply holds a translation");
        if (server::IsPlainText(translated)) {
            // The editor is expected to turn these three marks into blanks, so a translation
            // "a;b|c" has to be read as "a b c".
            std::string expected = translated;
            std::ranges::replace_if(
                expected, [](char c) { return c == ';' || c == '|' || c == '#'; }, ' ');
            Require(*read == expected, "the editor reads the server's translation as it was sent");
        }
        CheckKept(*read);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PrepareGame();
    const std::string_view text = TextOf(data, size);
    CheckTranslation(text);
    // The split properties are compared and not the text, because a damaged text need not be
    // joined again in the form it came in.
    const server::Properties split = server::SplitProperties(text);
    Require(server::SplitProperties(server::JoinedProperties(split)) == split,
            "a save's properties read back as they were joined");

    const std::optional<server::Form> sent = server::Form::Parse(text);
    if (!sent) return 0;
    // Past the checks that every request meets, to the action's own fields; without a credential.
    std::vector<std::pair<std::string, std::string>> fields = {{"GameName", "Dovrask"}, {"GameVersion", "1.0"}};
    // The input's length picks an action, so a form without one still reaches a handler: 7 bytes
    // give 7 % 3 = 1, GetGameSaveV2. An Action field that names one of the three overrides this,
    // the last such field winning.
    std::string_view action = kActions[size % std::size(kActions)];
    for (const auto& [name, value] : sent->Fields()) {
        if (name == "Action" && std::ranges::count(kActions, value)) action = value;
        // Fields set here are not taken from the input, and Mail and Password are left out, so the
        // request stays one without a login.
        if (name != "Action" && name != "Hash" && name != "Mail" && name != "Password" && name != "GameName" &&
            name != "GameVersion")
            fields.emplace_back(name, value);
    }
    fields.emplace_back("Action", action);
    fields.emplace_back("Hash", kKey);
    // The fields are encoded and parsed again, so the handler gets a form made the way a request's
    // body makes one.
    std::string body;
    for (const auto& [name, value] : fields)
        body += (body.empty() ? "" : "&") + server::UrlEncoded(name) + "=" + server::UrlEncoded(value);
    const std::optional<server::Form> form = server::Form::Parse(body);
    Require(form.has_value(), "a form made of a form's fields is a form");

    const server::Outcome outcome = TheServer().actions->Handle(*form, "fuzz");
    // Other refusals are proper answers to odd fields and end this input below; a storage error is
    // a failure.
    Require(outcome.refusal != "tCloudErrorStorage", "no request of a player breaks the store");
    if (!outcome.refusal.empty()) return 0;
    // The branches go by position in kActions: the list, then the download, then the leaderboard.
    // Reordering that array would hand replies to the wrong reader.
    if (action == kActions[0]) {
        const auto page = ServerWWW::ReadList(outcome.body);
        if (!page) return 0;
        for (const ServerCustomCampaignItem& item : page->items) CheckItem(item);
        Require(page->total >= std::ssize(page->items), "a page holds no more than the total");
    } else if (action == kActions[1]) {
        const auto item = ServerWWW::ReadDownload(outcome.body);
        Require(item.has_value(), "the game reads every campaign that the server gives");
        CheckItem(*item);
    } else {
        ServerWWW::ReadLeaderboard(outcome.body);
    }
    return 0;
}
