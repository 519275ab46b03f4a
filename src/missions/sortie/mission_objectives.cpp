// The list of objectives at the edge of the screen.

#include "campaigns/templates.h"
#include "engine/render/material.h"
#include "flight/combat/hull_manager.h"
#include "flight/hud/radar.h"
#include "foundation/language/trl.h"
#include "missions/sortie/mission.h"
#include "ui/text/set_text.h"

namespace dovrask {
namespace {

constexpr std::string_view kIndent = "     ";  // room for a symbol

// Entries of the radar's colours.
constexpr int kEnemy = 2;
constexpr int kFriendlyObjective = 5;
constexpr int kEnemyObjective = 6;

}  // namespace

// Writes the list anew about once a second until it is stopped. Starting it clears an earlier
// stop. It does not wipe the list when it ends, so whoever stops it also calls HideObjectives.
Routine Mission::ShowObjectives(void (Mission::*list)()) {
    for (stopObjectives = false; !stopObjectives && !gameOver;) {
        // The list functions append to the text, so it has to be empty before each round.
        HideObjectives();
        (this->*list)();
        goalText->object().Offer("TextChanged");
        co_await Seconds(1.123f);
    }
}

void Mission::ListObjectives() {
    const auto room = std::ssize(goalSymbol);
    const auto lines = std::ranges::count_if(Tasks(), [](const Task& task) { return !task.GetText().empty(); });

    int line = 0;
    for (const Task& task : Tasks()) {
        const std::string text = task.GetText();
        if (text.empty()) continue;
        // With 4 symbols and 6 objectives, three are listed and the fourth line says that there
        // are more. Exactly 4 objectives all fit.
        if (lines > room && line == room - 1) {
            goalText->text += Trl::Get("tMoreObjectivesOnList");
            return;
        }
        goalText->text += fmt::format("{}{}\n", kIndent, text);
        ShowSymbol(line++, TaskTemplate::GetSymbol(task.eType),
                   Radar::c[task.type == eTask::protectFriend ? kFriendlyObjective : kEnemyObjective]);
    }
    // The secondary objective takes two lines, a heading and the count, so with 4 symbols it
    // appears beside two objectives but not beside three.
    if (line + 1 < room) AddSecondaryLine(line, GetTargetsCount() + HullManager::CountNonObjectiveEnemy());
}

void Mission::ListSecondaryObjective() {
    AddSecondaryLine(0, HullManager::CountEnemy());
}

void Mission::AddSecondaryLine(int firstLine, int enemies) {
    goalText->text += fmt::format("{}\n{}{}", Trl::Get("tSecondaryObjective"), kIndent,
                                  Trl::GetFormat("tDestroyAllEnemies", enemies));
    ShowSymbol(firstLine + 1, 0, Radar::c[kEnemy]);
}

void Mission::ShowSymbol(int line, int cell, const Color& color) const {
    if (line >= std::ssize(goalSymbol)) return;
    goalSymbol[line]->SetEnabled(true);
    Material& look = goalSymbol[line]->OwnMaterial();
    // The texture holds four symbols side by side: cell 3 starts at 0.75. The cast keeps the
    // division from being a whole one.
    look.SetTextureOffset({static_cast<float>(cell) / 4, 0});
    look.SetColor("_Color", color);
}

void Mission::HideObjectives() {
    SetText(goalText, "");
    for (Renderer* symbol : goalSymbol) symbol->SetEnabled(false);
}

}  // namespace dovrask
