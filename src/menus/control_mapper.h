#pragma once

#include <functional>

#include "engine/render/fwd.h"
#include "engine/scene/object.h"
#include "input/controller_input.h"

namespace dovrask {

class MUI_ClippedScroll;

/// One line of the remapping screen: an action, and a button that shows what it is bound to.
class ControlMapperRow final : public Component {
public:
    static void Describe(TypeBuilder<ControlMapperRow>& type);

    void Show(int index, std::string name, const std::vector<Binding>& bound) const;

private:
    Ref<TextMesh> caption;
    Ref<Object> button;
    Ref<TextMesh> keyName;
    Ref<TextMesh> glyph;
};

/// The remapping screen, with a page for each device. Every change is stored at once.
class ControlMapper final : public ControlsSetup {
public:
    static void Describe(TypeBuilder<ControlMapper>& type);

    void Open(ActionMap& map, std::function<void()> afterClosed) override;
    void Close();
    void Refresh() const override;

private:
    /// What a row binds.
    struct Slot {
        eAction action;
        eHalf half;

        std::string Name() const;
    };

    void ShowPage(eDevice page);
    void OnClickRow(int index);
    void OnRestoreDefaults();
    void OnRemove();
    void OnCancel();
    Routine Listen();
    std::optional<Element> PressedElement() const;
    void Commit();

    std::vector<Ref<Object>> tabs;
    std::vector<Ref<Object>> tabMarks;
    Ref<MUI_ClippedScroll> list;
    Ref<ControlMapperRow> rowPattern;
    float rowHeight = 1;
    Ref<Object> prompt;
    Ref<TextMesh> promptText;

    ActionMap* actions = nullptr;  // of the object above this one
    std::function<void()> callbackAfterClosed;
    eDevice device = eDevice::keyboard;
    std::vector<Slot> slots;
    std::vector<Ref<ControlMapperRow>> rows;
    Slot chosen{};
    RoutineHandle listening;
};

}  // namespace dovrask
