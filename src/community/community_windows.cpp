/*
 * Runs two windows that talk to the server: one changes the player's name, the other shows the
 * leaderboard. The settings window checks a name itself before sending it, and reports refusals
 * and answers through Show. The leaderboard sends its request when enabled, and its own Show
 * builds a line for each score and picks out the logged-in player's. Both keep a request handle
 * that is cancelled when the window is disabled, and their callbacks test a Ref, because the
 * window may be gone by then.
 */
#include "community/community_windows.h"

#include "campaigns/mission_editor.h"
#include "campaigns/word_filter.h"
#include "cloud/cloud_save_user_session.h"
#include "engine/core/strings.h"
#include "engine/scene/type_builder.h"
#include "foundation/language/trl.h"
#include "foundation/settings/mui_data.h"
#include "ui/controls/input_text.h"
#include "ui/scroll/clipped_scroll.h"
#include "ui/text/set_text.h"

namespace dovrask {
namespace {

using Session = CloudSave_UserSession;

// Up to this many rows the scroll is neither refitted nor moved to the player's own line.
constexpr int kRowsWithoutRefit = 16;
constexpr std::string_view kNoPosition = "–";

bool IsAllowed(char32_t c) {
    if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9')) return true;
    // The range is tested before the cast, which would cut a higher character down to a different
    // one: U+012D would pass as '-'.
    return c < 0x80 && MissionEditor::allowedCharactersInNames.find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

void WindowCommunitySettings::Describe(TypeBuilder<WindowCommunitySettings>& type) {
    type.Field("inputPlayerName", &WindowCommunitySettings::inputPlayerName)
        .Field("messageWindow", &WindowCommunitySettings::messageWindow)
        .Field("messageText", &WindowCommunitySettings::messageText)
        .Method("OnChangePlayerName", &WindowCommunitySettings::OnChangePlayerName);
}

// Returns the first reason against the name, ready to show, or an empty string if there is none.
// The order is characters, then length, then flagged words.
std::string WindowCommunitySettings::WhyRefused(std::string_view name) {
    std::u32string refused;
    // Split into whole characters, so that one made of several UTF-8 bytes is named whole in the
    // message. A refused character used twice is listed twice.
    const std::u32string characters = ToCharacters(name);
    for (const char32_t c : characters) {
        if (!IsAllowed(c)) refused += c;
    }
    if (!refused.empty())
        return fmt::format("{} {}", Trl::Get("tCommunityInvalidCharacterInPlayerNameMessage"), ToUtf8(refused));
    if (std::ssize(characters) < MissionEditor::minNameLength)
        return Trl::GetFormat("tCommunityTooShortPlayerNameMessageFormat", MissionEditor::minNameLength);
    if (std::ssize(characters) > MissionEditor::maxNameLength)
        return Trl::GetFormat("tCommunityTooLongPlayerNameMessageFormat", MissionEditor::maxNameLength);
    if (WordFilter::IsFlagged(name)) return Trl::Get("tCommunityInaapropriatePlayerNameMessage");
    return "";
}

void WindowCommunitySettings::WhenEnabled() {
    if (inputPlayerName) inputPlayerName->SetText(Session::logged_player_name);
}

void WindowCommunitySettings::WhenDisabled() {
    // The settings are saved when the window closes, whether or not a name was changed.
    MUI_data::Save();
    if (requestPlayerName) requestPlayerName->CancelRequest();
    requestPlayerName = nullptr;
}

void WindowCommunitySettings::OnChangePlayerName() {
    // A press while a request is running is ignored, so there is one name change at a time.
    if (requestPlayerName || !inputPlayerName) return;
    // The name is held in its own string, since the next line replaces the field's text with the
    // trimmed form, which is also what gets sent.
    const std::string name(Trim(inputPlayerName->GetText()));
    inputPlayerName->SetText(name);
    // An unchanged name needs no request. An empty one is let through to WhyRefused, because the
    // logged name may be empty too and the player should still get a message.
    if (!name.empty() && name == Session::logged_player_name) return;
    if (const std::string why = WhyRefused(name); !why.empty()) return Show(why);

    const Ref<WindowCommunitySettings> self = this;
    requestPlayerName = ServerWWW::ChangePlayerName(
        name,
        [self](bool changed) {
            if (!self) return;
            // Clearing the handle lets the player try another name; until then OnChangePlayerName
            // returns at its first check.
            self->requestPlayerName = nullptr;
            self->Show(Trl::Get(changed ? "tCommunityPlayerNameChangedOk" : "tCommunityPlayerNameAlreadyUsed"));
        },
        [self](ServerWWWErrorCode code) {
            Log::Info("CallbackGetScoreLeaderboardError: {}", NameOf(code));
            if (!self) return;
            self->requestPlayerName = nullptr;
            // Not being logged in has its own message. An unreachable server adds its reason to
            // the general failure, which alone covers the other codes.
            self->Show(code == ServerWWWErrorCode::CloudSaveNotLoggedIn
                           ? Trl::Get("tCommunityPlayerNameChangedFailedNotLoggedIn")
                       : code == ServerWWWErrorCode::ErrorConnectingServer
                           ? fmt::format("{} {}", Trl::Get("tCommunityPlayerNameChangedFailed"),
                                         Trl::Get("tCloudServerCantBeReached"))
                           : Trl::Get("tCommunityPlayerNameChangedFailed"));
        });
}

void WindowCommunitySettings::Show(std::string text) const {
    if (!messageWindow) return;
    messageWindow->SetActive(true);
    SetText(messageText.Get(), std::move(text));
}

void WindowCommunityLeaderboardLine::Describe(TypeBuilder<WindowCommunityLeaderboardLine>& type) {
    type.Field("pos", &WindowCommunityLeaderboardLine::pos)
        .Field("player", &WindowCommunityLeaderboardLine::player)
        .Field("points", &WindowCommunityLeaderboardLine::points)
        .Field("games", &WindowCommunityLeaderboardLine::games);
}

void WindowCommunityLeaderboard::Describe(TypeBuilder<WindowCommunityLeaderboard>& type) {
    type.Field("labels", &WindowCommunityLeaderboard::labels)
        .Field("linePrefab", &WindowCommunityLeaderboard::linePrefab)
        .Field("nextLinePrefab", &WindowCommunityLeaderboard::nextLinePrefab)
        .Field("ourScoreColor", &WindowCommunityLeaderboard::ourScoreColor)
        .Field("playerInfo", &WindowCommunityLeaderboard::playerInfo)
        .Field("requestInfo", &WindowCommunityLeaderboard::requestInfo);
}

void WindowCommunityLeaderboard::WhenStarted() {
    // The two placed lines serve as the pattern and as the measure of the spacing, so they are
    // hidden; Show activates the copies it makes.
    linePrefab->object().SetActive(false);
    if (nextLinePrefab) nextLinePrefab->SetActive(false);
}

void WindowCommunityLeaderboard::WhenEnabled() {
    // The labels and the player's line stay hidden until the scores arrive; meanwhile requestInfo
    // tells how the request stands.
    for (const Ref<Object>& label : labels) {
        if (label) label->SetActive(false);
    }
    if (playerInfo) playerInfo->object().SetActive(false);
    if (requestInfo) requestInfo->object().SetActive(true);
    SetText(requestInfo.Get(), Trl::Get("tCommunityLeaderboardGettingStatus"));
    const Ref<WindowCommunityLeaderboard> self = this;
    request = ServerWWW::GetCustomMissionsLeaderboard(
        true,
        [self](std::vector<LeaderboardScore> rows) {
            if (self) self->Show(std::move(rows));
        },
        [self](ServerWWWErrorCode) {
            if (!self) return;
            // On failure the labels stay hidden, and the status text changes from waiting to
            // failed.
            self->request = nullptr;
            SetText(self->requestInfo.Get(), Trl::Get("tCommunityLeaderboardFailedStatus"));
        });
}

void WindowCommunityLeaderboard::WhenDisabled() {
    // Cancelling here keeps an answer from filling a window that has been closed.
    if (request) request->CancelRequest();
    request = nullptr;
}

// Takes the Ref by value, because the routine goes on after its caller has returned.
Routine WindowCommunityLeaderboard::ScrollTo(Ref<Object> line) {
    co_await NextFrame();
    // Looked up after the wait, since the line may have been destroyed during that frame.
    auto* scroll = line ? line->GetInParents<MUI_ClippedScroll>() : nullptr;
    if (!scroll || !nextLinePrefab || !linePrefab) co_return;
    const float half =
        std::abs(nextLinePrefab->transform().Position().y - linePrefab->transform().Position().y) * 0.75f;
    const Vec3 at = line->transform().Position();
    // Asks for one edge and then the other, so that the line is not left half out of sight at
    // either end.
    scroll->EnsureVisible(at - Vec3{0, half, 0});
    scroll->EnsureVisible(at + Vec3{0, half, 0});
}

void WindowCommunityLeaderboard::Show(std::vector<LeaderboardScore> rows) {
    request = nullptr;
    for (const Ref<Object>& label : labels) {
        if (label) label->SetActive(true);
    }
    if (requestInfo) requestInfo->object().SetActive(false);
    for (const Ref<Object>& line : lines) {
        // Lines from an earlier answer are removed first, so that opening the window again does
        // not stack new ones over them.
        if (line) line->Destroy();
    }
    lines.clear();

    const Object& pattern = linePrefab->object();
    const Vec3 step = nextLinePrefab ? nextLinePrefab->transform().Position() - pattern.transform().Position() : Vec3{};
    int ownPosition = 0;
    Object* ownLine = nullptr;
    for (const LeaderboardScore& row : rows) {
        // lines does not yet hold this row, so its size is the row's index: the first copy stands
        // exactly on the pattern.
        const Vec3 at = pattern.transform().Position() + step * static_cast<float>(lines.size());
        Object& copy = pattern.Copy({pattern.Parent(), at, std::nullopt});
        copy.SetName(fmt::format("{}{}", pattern.Name(), lines.size()));
        copy.SetActive(true);
        lines.emplace_back(copy);
        const auto& line = *copy.Get<WindowCommunityLeaderboardLine>();
        // Position 0 means that the player has no place; the line then shows dashes for place,
        // points and games instead of zeros.
        const bool placed = row.position != 0;
        SetText(line.player.Get(), row.playerName);
        SetText(line.pos.Get(), placed ? fmt::format("{}.", row.position) : std::string(kNoPosition));
        SetText(line.points.Get(), placed ? std::to_string(row.points) : std::string(kNoPosition));
        SetText(line.games.Get(), placed ? std::to_string(row.gamesCnt) : std::string(kNoPosition));
        // An account id of 0 stands for nobody logged in; without the second test, a row with id 0
        // would be coloured as the player's own.
        if (row.account_id == Session::logged_account_id && Session::logged_account_id != 0) {
            for (TextMesh* text : {line.pos.Get(), line.player.Get(), line.points.Get(), line.games.Get()}) {
                if (text) text->color = ourScoreColor;
            }
            ownPosition = row.position;
            ownLine = &copy;
        }
    }
    // The scroll is looked up from the pattern's parent, under which the copies were placed as
    // well.
    if (auto* scroll = pattern.Parent() ? pattern.Parent()->GetInParents<MUI_ClippedScroll>() : nullptr;
        scroll && std::ssize(rows) > kRowsWithoutRefit) {
        scroll->AutoAdjustToContents(true);
        // The player's own row is in sight, however far down the day has put it.
        if (ownLine) Run(ScrollTo(ownLine));
    }

    if (!playerInfo) return;
    playerInfo->object().SetActive(true);
    // Without a login there is neither name nor place to show, so this text ends the method.
    if (!Session::IsLoggedIn()) return SetText(playerInfo.Get(), Trl::Get("tCommunityLeaderboardPlayerInfoNotLogged"));
    const std::string name = Session::logged_player_name.empty() ? Trl::Get("tCommunityLeaderboardPlayerInfoEmptyName")
                                                                 : Session::logged_player_name;
    // ownPosition is still 0 if the player is not among the rows or has no place yet; both cases
    // get the text for no points.
    SetText(playerInfo.Get(), ownPosition > 0
                                  ? Trl::GetFormat("tCommunityLeaderboardPlayerInfoPosition", name, ownPosition)
                                  : Trl::GetFormat("tCommunityLeaderboardPlayerInfoNoPoints", name));
}

}  // namespace dovrask
