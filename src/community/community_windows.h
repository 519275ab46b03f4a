#pragma once

#include "campaigns/server_www.h"
#include "engine/render/fwd.h"
#include "engine/scene/object.h"

namespace dovrask {

class MUI_InputText;

/// The community name under which the player's campaigns and scores are shown, chosen here and kept on the server.
class WindowCommunitySettings final : public Component {
public:
    static void Describe(TypeBuilder<WindowCommunitySettings>& type);

    /// Why a name cannot be had, or empty when it may be sent. `name` comes trimmed.
    static std::string WhyRefused(std::string_view name);

private:
    void WhenEnabled() override;
    void WhenDisabled() override;
    void OnChangePlayerName();
    void Show(std::string text) const;

    Ref<MUI_InputText> inputPlayerName;
    Ref<Object> messageWindow;
    Ref<TextMesh> messageText;
    Ref<ServerWWW> requestPlayerName;
};

/// One row of the day's leaderboard.
class WindowCommunityLeaderboardLine final : public Component {
public:
    static void Describe(TypeBuilder<WindowCommunityLeaderboardLine>& type);

    Ref<TextMesh> pos;
    Ref<TextMesh> player;
    Ref<TextMesh> points;
    Ref<TextMesh> games;
};

/// The day's best pilots of community missions, the player's own row among them.
class WindowCommunityLeaderboard final : public Component {
public:
    static void Describe(TypeBuilder<WindowCommunityLeaderboard>& type);

private:
    void WhenStarted() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void Show(std::vector<LeaderboardScore> rows);
    /// Once the list has been fitted to its rows, scrolls the player's own into sight.
    Routine ScrollTo(Ref<Object> line);

    std::vector<Ref<Object>> labels;
    Ref<WindowCommunityLeaderboardLine> linePrefab;
    Ref<Object> nextLinePrefab;
    Color ourScoreColor;
    Ref<TextMesh> playerInfo;
    Ref<TextMesh> requestInfo;
    Ref<ServerWWW> request;
    std::vector<Ref<Object>> lines;
};

}  // namespace dovrask
