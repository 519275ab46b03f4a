/*
 * Drives the editor's menu bar for a pad, together with the message box and the help text. Update
 * calls UpdateMenuBar, which shows or hides the pad's glyphs, keeps the bar's selection in step
 * with the open window, takes shortcuts and moves the frame around the selected button. Windows
 * are opened and closed by sending "Click" to their buttons, so pad and pointer take the same
 * path. A message box is answered in two steps: SetResult stores the answer and hides the window,
 * and the waiting routine then passes it on.
 */
#include "editor/editor_controller.h"
#include "engine/scene/type_builder.h"
#include "foundation/language/trl.h"
#include "foundation/settings/mui_data.h"
#include "input/controller_input.h"
#include "ui/navigation/controller_selectable.h"
#include "ui/navigation/selection_window.h"
#include "ui/text/set_text.h"

namespace dovrask {
namespace {

// Added once to the width and once to the height, so half of it shows on each side; multiplied by
// the interface scale.
constexpr float kFrameMargin = 0.2f;
constexpr float kFrameDepth = 0.3f;

}  // namespace

// The button's place in the list is the value of Window. The result is null both for a value
// beyond the list and for an entry that is not set, so callers check it.
Object* EditorController::MenuButton(Window window) const {
    const int at = ToInt(window);
    return at >= 0 && at < std::ssize(menuButtons) ? menuButtons[at].Get() : nullptr;
}

void EditorController::ReturnToWindow(Window window) {
    Object* button = MenuButton(window);
    if (!button) return;
    button->Send("Click");
    if (controllerWindowMenuButtons) controllerWindowMenuButtons->SelectObject(button);
}

// Judged by the close buttons and not by the windows themselves: a window counts as open while its
// close button is active.
bool EditorController::IsAnyWindowOpen() const {
    return std::ranges::any_of(windowCloseButtons, [](const Ref<Object>& close) { return close && close->IsActive(); });
}

void EditorController::OnSwitchMenuButton(int dir) {
    if (!controllerWindowMenuButtons) return;
    ControllerSelectionWindow& bar = *controllerWindowMenuButtons;
    Object* before = bar.GetSelectedObject();
    bar.SelectNextObjectInDirection({static_cast<float>(dir), 0});
    // An unchanged selection means there was nothing further in that direction, so the bar is
    // asked for its furthermost control instead. If that changes nothing either, the step is
    // dropped below.
    if (bar.GetSelectedObject() == before) bar.SelectFurthermostControl();
    Object* now = bar.GetSelectedObject();
    if (!now || now == before) return;
    Object* test = MenuButton(Window::TestMission);
    if (now != test) {
        now->Send("Click");
        return;
    }
    // The test flight is only offered: the open window closes, and the flight waits for the button itself.
    const auto open =
        std::ranges::find_if(windowCloseButtons, [](const Ref<Object>& close) { return close && close->IsActive(); });
    if (open != windowCloseButtons.end()) (*open)->Send("Click");
    // Selected after the window has been closed, so that the selection ends on this button
    // whatever the closing click did to it.
    bar.SelectObject(test);
}

void EditorController::UpdateMenuBar() {
    const bool pad = ControllerInput::HaveUIInputFromJoystick();
    if (pad != padGlyphsShown) ShowPadGlyphs(pad);
    if (!controllerWindowMenuButtons) return;
    ControllerSelectionWindow& bar = *controllerWindowMenuButtons;
    Object* test = MenuButton(Window::TestMission);
    // A question or the translator's window holds the pad's input back until it is closed.
    const bool asking =
        (messageWindow && messageWindow->IsActive()) || (translatorWindow && translatorWindow->IsActive());
    if (pad && !bar.IsFocusWindow() && !asking) {
        // Done before the steps are read, so that previous and next count from the window that is
        // really open.
        FollowOpenWindow();
        for (const Ref<Object>& step : {controllerButtonPrevWnd, controllerButtonNextWnd}) {
            const auto* shortcut = step && step->IsActive() ? step->Get<ControllerSelectable>() : nullptr;
            if (shortcut) shortcut->StepClick();
        }
        // The settings have a shortcut from anywhere; the test flight's works only once its button is selected.
        if (Object* settings = MenuButton(Window::Settings);
            settings && TakesShortcut(*settings) && bar.GetSelectedObject() != settings) {
            bar.SelectObject(settings);
            settings->Send("Click");
        }
        if (test && TakesShortcut(*test) && bar.GetSelectedObject() == test) test->Send("Click");
    }
    const bool framing = menuButtonsSelector && menuButtonsSelector->IsActiveSelf();
    // With no window open, the bar should show no selection. The test flight's button is the
    // exception: OnSwitchMenuButton selects it with every window closed, and clearing it here
    // would make its shortcut unreachable.
    if ((framing || bar.GetSelectedObject()) && !IsAnyWindowOpen() && bar.GetSelectedObject() != test) {
        SetActive(menuButtonsSelector.Get(), false);
        bar.SelectObject(nullptr);
    }
    FrameSelectedButton();
}

// The click is taken last, after the checks that the button can respond, so a button that is not
// live or is covered does not use it up.
bool EditorController::TakesShortcut(const Object& button) {
    const auto* shortcut = button.Get<ControllerSelectable>();
    return shortcut && shortcut->IsLive() && !shortcut->IsDisabledIfColliderVisible() &&
           ControllerSelectable::TakeActionClick(shortcut->action, button);
}

void EditorController::FollowOpenWindow() const {
    // A window opened by the pointer moves the pad's place in the bar along with it.
    for (int i = 0; i < std::ssize(windows) && i < std::ssize(menuButtons); ++i) {
        // The entry for the test flight is empty and is skipped here. The first open window
        // decides.
        if (!windows[i] || !windows[i]->IsActiveSelf() || !menuButtons[i]) continue;
        // Selecting only on a difference avoids repeating the selection in every frame.
        if (controllerWindowMenuButtons->GetSelectedObject() != menuButtons[i])
            controllerWindowMenuButtons->SelectObject(menuButtons[i].Get());
        return;
    }
}

// Moves the frame only when the selection has changed; otherwise it already hangs on the right
// button and follows it as a child.
void EditorController::FrameSelectedButton() {
    Object* selected = controllerWindowMenuButtons->GetSelectedObject();
    if (!menuButtonsSelector || !selected || !menuButtonsSelector->IsActiveSelf() || selected == framed) return;
    framed = selected;
    Object& frame = *menuButtonsSelector;
    const Bounds box = ControllerSelectionWindow::GetBounds(*selected, false);
    // Detached first, so that the scale and position below are not affected by the button it
    // framed before.
    frame.AttachTo(nullptr);
    // At an interface scale of 1, a button of 4 by 1 gives a frame scaled to 4.2 by 1.2.
    frame.transform().SetLocalScale({Vec2(box.Size()) + kFrameMargin * MUI_data::scale, 1});
    frame.transform().SetPosition({Vec2(box.Center()), selected->transform().Position().z - kFrameDepth});
    frame.Offer("Calculate");
    frame.SetParent(selected);
}

void EditorController::ShowPadGlyphs(bool pad) {
    padGlyphsShown = pad;
    // Hands the present glyph to the icon's creation when there is one, and removes it when the
    // pad is not in use or the button has no shortcut.
    const auto show = [pad](Ref<Object>& glyph, Object* beside, eIconLocation where) {
        const auto* shortcut = beside ? beside->Get<ControllerSelectable>() : nullptr;
        if (pad && shortcut) {
            glyph = ControllerSelectable::CreateActionIcon(*beside, shortcut->action, where, glyph.Get(), true, 0);
        } else if (glyph) {
            glyph->Destroy();
            glyph = nullptr;
        }
    };
    // The steps through the windows are a pad's alone: the keys that would be theirs tilt the camera.
    SetActive(controllerButtonPrevWnd.Get(), pad);
    SetActive(controllerButtonNextWnd.Get(), pad);
    show(prevGlyph, controllerButtonPrevWnd.Get(), eIconLocation::Left);
    show(nextGlyph, controllerButtonNextWnd.Get(), eIconLocation::Right);
    show(testGlyph, MenuButton(Window::TestMission), eIconLocation::Bottom);
    show(settingsGlyph, MenuButton(Window::Settings), eIconLocation::Bottom);
}

// Shows the question and leaves the answer to a routine. Without a message window it does nothing,
// and the answer is not called.
void EditorController::MessageBox(std::string text, MessageBoxButtons buttons, Answer answer) {
    if (!messageWindow) return;
    // Preset, so that a window hidden by other means than its buttons counts as closed and does
    // not repeat the previous answer.
    messageResult = MessageBoxResult::Close;
    messageWindow->SetActive(true);
    SetText(messageText.Get(), std::move(text));
    SetActive(messageButtonsOkCancel.Get(), buttons == MessageBoxButtons::OkCancel);
    SetActive(messageButtonsYesNo.Get(), buttons == MessageBoxButtons::YesNo);
    SetActive(messageButtonsYesNoCancel.Get(), buttons == MessageBoxButtons::YesNoCancel);
    SetActive(messagageButtonClose.Get(), buttons == MessageBoxButtons::Close);
    Run(WaitForAnswer(std::move(answer)));
}

Routine EditorController::WaitForAnswer(Answer answer) {
    // A window that is destroyed while the question stands also ends the wait, and the answer then
    // gets the result held at that moment.
    co_await Until([this] { return !messageWindow || !messageWindow->IsActiveSelf(); });
    if (answer) answer(messageResult);
}

void EditorController::SetResult(MessageBoxResult result) {
    // Stored before the window is hidden, because hiding it is what releases the routine that
    // reads the result.
    messageResult = result;
    if (messageWindow) messageWindow->SetActive(false);
}

// A negative index shows the help for the whole editor, joined with blank lines; otherwise the key
// comes from the window's name, so 3 gives tEditorHelp_Tasks. An index past the settings leaves
// both the text and the remembered window unchanged.
void EditorController::OnShowHelp(int wndIdx) {
    std::string text;
    if (wndIdx < 0) {
        for (const char* key :
             {"tEditorHelp_Start", "tEditorHelp_Campaigns", "tEditorHelp_Missions", "tEditorHelp_Terrain",
              "tEditorHelp_Tasks", "tEditorHelp_Planes", "tEditorHelp_TestMission"}) {
            text += (text.empty() ? "" : "\n\n") + Trl::Get(key);
        }
        // The full help belongs to no single window, so closing it leads to the settings.
        currHelpWindowIdx = ToInt(Window::Settings);
    } else if (wndIdx <= ToInt(Window::Settings)) {
        text = Trl::Get(fmt::format("tEditorHelp_{}", NameOf(Window{wndIdx})));
        currHelpWindowIdx = wndIdx;
    } else {
        return;
    }
    SetText(helpText.Get(), std::move(text));
}

void EditorController::OnCloseHelp() {
    // The index is -1 until some help has been shown, and there is then no window to return to.
    if (currHelpWindowIdx >= 0) ReturnToWindow(Window{currHelpWindowIdx});
}

}  // namespace dovrask
