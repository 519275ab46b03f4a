#pragma once

#include "ui/controls/checkbox.h"

namespace dovrask {

/// One row of a combo box. Its check icon has the row's collider, and an int click action aimed at `OnClickItem`.
class MUI_ComboBoxItem final : public Component {
public:
    static void Describe(TypeBuilder<MUI_ComboBoxItem>& type);

    void Fill(int index, const std::string& caption, bool isLabel) const;
    void SetTicked(bool ticked) const;

private:
    Ref<TextMesh> text;
    Ref<TextMesh> textLabel;
    Ref<Object> checkIcon;
};

/// A drop-down list, filled from code. It tells its target the index of each item that is chosen.
class MUI_ComboBox final : public TwoStateControl {
public:
    static void Describe(TypeBuilder<MUI_ComboBox>& type);
    void Validate(Findings& findings) const override;

    /// Both return the index. The first item becomes the selection.
    int AddItem(std::string text);
    int AddNotSelectableLabel(std::string text);
    void ClearItems();
    int GetItemsCount() const { return static_cast<int>(items.size()); }

    void SetSelected(int index);
    int GetSelectedIndex() const;
    void SetMultiSelection(bool multi, bool closeAfterSelect, const std::string& label);
    void SetSelected(int index, bool selected);
    bool IsSelectedItem(int index) const;

    /// "{0}" stands for the item's text.
    void SetSelectedTextFormat(std::string format);
    void SetNotSelectedText(std::string text);
    void SetSelectedText(std::string text) const;
    /// Of the text that the closed box shows: a prompt may be told apart from a choice.
    Color GetSelectedTextColor() const;
    void SetSelectedTextColor(const Color& color) const;

    bool IsOpen() const { return isOpen; }
    void Close() { SetOpen(false); }
    void Click() { SetOpen(!isOpen); }
    void OnClickItem(int index);

private:
    struct Item {
        std::string text;
        bool isLabel = false;
        bool multiSelected = false;
    };

    void WhenCreated() override;
    void WhenDisabled() override { Close(); }
    bool LooksOn() const override { return !isOpen; }

    bool IsComplete() const { return itemsList && listBkg && listItemPrefab && listItemPrefabNext; }
    bool CheckIndex(int index) const;
    void SetOpen(bool open);
    void BuildRows();
    /// Moves the open list, as little as it can, to where the whole of it is seen.
    void KeepOnScreen();
    void RefreshTicks() const;

    Ref<TextMesh> selectedText;
    Ref<Object> itemsList;
    Ref<Object> listBkg;
    Ref<MUI_ComboBoxItem> listItemPrefab;
    Ref<Object> listItemPrefabNext;  // only marks where the second row goes

    std::vector<Item> items;
    std::vector<Ref<MUI_ComboBoxItem>> rows;
    std::string selectedTextFormat;
    int selectedIndex = -1;
    float bkgSizeOrg = 0;
    float bkgWidthOrg = 1;
    Vec3 bkgPositionOrg{};
    Vec3 listPositionOrg{};
    bool isOpen = false;
    bool multiSelection = false;
    bool closeMultiSelectionAfterSelect = false;
    bool listChanged = true;
};

}  // namespace dovrask
