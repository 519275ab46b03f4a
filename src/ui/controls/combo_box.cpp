/*
 * Keeps the items of a drop-down list as plain data and builds row objects for them only when the
 * list opens. Changes to the items set listChanged, and the next opening replaces the old rows
 * with copies of the pattern row. A click on a row brings its index to OnClickItem, which updates
 * the selection, closes the list if it should, and then tells the target. The positions and sizes
 * recorded at creation are the base for every later layout.
 */
#include "ui/controls/combo_box.h"

#include "engine/core/strings.h"
#include "engine/scene/findings.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"
#include "ui/layout/measure.h"
#include "ui/mui_input.h"
#include "ui/navigation/controller_selectable.h"
#include "ui/scroll/scroll.h"
#include "ui/text/set_text.h"

namespace dovrask {

void MUI_ComboBoxItem::Describe(TypeBuilder<MUI_ComboBoxItem>& type) {
    type.Field("text", &MUI_ComboBoxItem::text)
        .Field("textLabel", &MUI_ComboBoxItem::textLabel)
        .Field("checkIcon", &MUI_ComboBoxItem::checkIcon);
}

void MUI_ComboBoxItem::Fill(int index, const std::string& caption, bool isLabel) const {
    SetActive(text, !isLabel);
    SetActive(textLabel, isLabel);
    SetText(isLabel ? textLabel : text, caption);
    if (!checkIcon) return;
    // Each row is a copy of one pattern, so its click action has to be given the row's own index.
    checkIcon->Send("MUI_SetParam", index);
    if (auto* selectable = checkIcon->Get<ControllerSelectable>()) {
        selectable->disableSelection = isLabel;
        // SetTicked switches off the icon's renderer on unticked rows, and a controller must still
        // be able to reach those.
        selectable->enabledIfRendererDisabled = !isLabel;
    }
}

void MUI_ComboBoxItem::SetTicked(bool ticked) const {
    // Only the renderer is switched. The icon also holds the row's collider, which must go on
    // taking clicks while unticked.
    if (auto* tick = checkIcon ? checkIcon->Get<Renderer>() : nullptr) tick->SetEnabled(ticked);
}

void MUI_ComboBox::Describe(TypeBuilder<MUI_ComboBox>& type) {
    using Self = MUI_ComboBox;
    type.Extends<TwoStateControl>()
        .Field("selectedText", &Self::selectedText)
        .Field("itemsList", &Self::itemsList)
        .Field("listBkg", &Self::listBkg)
        .Field("listItemPrefab", &Self::listItemPrefab)
        .Field("listItemPrefabNext", &Self::listItemPrefabNext)
        .Method("AddItem", &Self::AddItem)
        .Method("Click", &Self::Click)
        .Method("Close", &Self::Close)
        .Method("OnClickItem", &Self::OnClickItem);
}

void MUI_ComboBox::Validate(Findings& findings) const {
    findings.Require(IsComplete() && selectedText, "a piece of the list is missing");
    RequireCallable(findings, 0);
}

// Records the authored layout before anything alters it. BuildRows and KeepOnScreen start from
// these values, so repeated openings do not add up.
void MUI_ComboBox::WhenCreated() {
    SetActive(listItemPrefab, false);
    SetActive(listItemPrefabNext, false);
    SetActive(itemsList, false);
    if (listBkg) {
        bkgSizeOrg = listBkg->transform().LocalScale().y;
        bkgWidthOrg = listBkg->transform().LocalScale().x;
        bkgPositionOrg = listBkg->transform().LocalPosition();
    }
    if (itemsList) listPositionOrg = itemsList->transform().LocalPosition();
}

int MUI_ComboBox::AddItem(std::string text) {
    const int index = GetItemsCount();
    items.push_back({std::move(text)});
    listChanged = true;
    if (!multiSelection && selectedIndex < 0) SetSelected(index);
    return index;
}

int MUI_ComboBox::AddNotSelectableLabel(std::string text) {
    const int index = AddItem(std::move(text));
    items.back().isLabel = true;
    return index;
}

// The closed box keeps its old text, and the old rows stay until the next opening. In single
// selection, the next item added becomes the choice because the index is back at -1.
void MUI_ComboBox::ClearItems() {
    items.clear();
    selectedIndex = -1;
    listChanged = true;
}

bool MUI_ComboBox::CheckIndex(int index) const {
    const bool valid = index >= 0 && index < GetItemsCount();
    if (!valid) Log::Warning("Invalid index {}", index);
    return valid;
}

// Changes the choice without calling the target; only OnClickItem does that. A format of "Level:
// {0}" with the item "Easy" shows "Level: Easy".
void MUI_ComboBox::SetSelected(int index) {
    if (!CheckIndex(index)) return;
    if (multiSelection) return Log::Warning("not supported for multiSelection");
    selectedIndex = index;
    const std::string& text = items[index].text;
    SetSelectedText(selectedTextFormat.empty() ? text : Replace(selectedTextFormat, "{0}", text));
    RefreshTicks();
}

int MUI_ComboBox::GetSelectedIndex() const {
    if (multiSelection) Log::Warning("not supported for multiSelection");
    return multiSelection ? -1 : selectedIndex;
}

// Drops the ticks of multiple selection on every call, but keeps selectedIndex, so a return to
// single selection finds the earlier choice.
void MUI_ComboBox::SetMultiSelection(bool multi, bool closeAfterSelect, const std::string& label) {
    multiSelection = multi;
    closeMultiSelectionAfterSelect = closeAfterSelect;
    for (Item& item : items) item.multiSelected = false;
    if (multi && !label.empty()) SetSelectedText(label);
    RefreshTicks();
}

void MUI_ComboBox::SetSelected(int index, bool selected) {
    if (!CheckIndex(index)) return;
    if (!multiSelection) return Log::Warning("not supported for single selection");
    items[index].multiSelected = selected;
    RefreshTicks();
}

// An invalid index is logged and counts as not selected.
bool MUI_ComboBox::IsSelectedItem(int index) const {
    return CheckIndex(index) && (multiSelection ? items[index].multiSelected : index == selectedIndex);
}

void MUI_ComboBox::SetSelectedTextFormat(std::string format) {
    selectedTextFormat = std::move(format);
    // Selecting the same item again puts the text already shown into the new format.
    if (selectedIndex >= 0) SetSelected(selectedIndex);
}

void MUI_ComboBox::SetNotSelectedText(std::string text) {
    selectedIndex = -1;
    SetSelectedText(std::move(text));
    RefreshTicks();
}

void MUI_ComboBox::SetSelectedText(std::string text) const {
    SetText(selectedText, std::move(text));
}

Color MUI_ComboBox::GetSelectedTextColor() const {
    return selectedText ? selectedText->color : Color{};
}

void MUI_ComboBox::SetSelectedTextColor(const Color& color) const {
    if (selectedText) selectedText->color = color;
}

void MUI_ComboBox::OnClickItem(int index) {
    if (!CheckIndex(index) || items[index].isLabel) return;
    multiSelection ? SetSelected(index, !items[index].multiSelected) : SetSelected(index);
    if (!multiSelection || closeMultiSelectionAfterSelect) Close();
    // The target is called last, so it finds the new selection in place and may refill the box.
    CallWith(index);
}

// Does nothing if the state would not change, which makes it cheap to close boxes that are already
// closed.
void MUI_ComboBox::SetOpen(bool open) {
    if (open == isOpen || !IsComplete()) return;
    isOpen = open;
    // LooksOn reads isOpen, so the flag has to be set before the look is refreshed.
    ChangeMaterial();
    itemsList->SetActive(open);
    // The flag is cleared only on opening; a change made before a close is kept for the next time.
    // KeepOnScreen comes afterwards because it measures the background that BuildRows resizes.
    if (open && std::exchange(listChanged, false)) BuildRows();
    if (open) KeepOnScreen();
    if (auto* scroll = object().GetInParents<MUI_Scroll>()) scroll->AutoCalculateSize();
    if (!open) return;
    for (MUI_ComboBox* other : Scene::FindAll<MUI_ComboBox>()) {
        if (other != this) other->Close();
    }
}

void MUI_ComboBox::BuildRows() {
    for (const auto& row : std::exchange(rows, {})) {
        SetActive(row, false);
        if (row) row->object().Destroy();
    }
    Object& pattern = listItemPrefab->object();
    // The distance from the first row to the second, negative when rows run downwards.
    const float step = listItemPrefabNext->transform().LocalPosition().y - pattern.transform().LocalPosition().y;
    // A list longer than the screen is high goes on in further columns to the right.
    const float worldStep = std::abs(step) * std::max(itemsList->transform().Scale().y, 1e-6f);
    // Rows may fill nine tenths of the view's height; the lower bounds prevent a division by zero
    // and a column without rows. With a view 10 high and rows 0.4 apart, 22 fit. Then 50 items
    // need (50 + 21) / 22 = 3 columns, of (50 + 2) / 3 = 17 rows at most, and extra is 0.4 * 16 =
    // 6.4.
    const int fit = std::max(1, static_cast<int>((MUI_Input::View().Size().y * 0.9f) / std::max(worldStep, 1e-6f)));
    const int count = GetItemsCount();
    const int columns = std::max(1, (count + fit - 1) / fit);
    const int perColumn = std::max(1, (count + columns - 1) / columns);
    const float extra = std::abs(step) * static_cast<float>(std::max(std::min(count, perColumn) - 1, 0));
    // A list placed above its box grows upwards: with a negative step, the lift puts the last row
    // of a full column where the pattern row is.
    const float lift = itemsList->transform().LocalPosition().y > 0 ? extra : 0;

    for (int i = 0; i < count; ++i) {
        Object& row = pattern.Copy({pattern.Parent()});
        // With 17 rows to a column, item 20 goes to column 1, row 3.
        const int column = i / perColumn;
        Raise(row.transform(), lift + step * static_cast<float>(i % perColumn));
        row.transform().SetLocalPosition(row.transform().LocalPosition() +
                                         Vec3(bkgWidthOrg * static_cast<float>(column), 0, 0));
        row.SetActive(true);
        rows.emplace_back(row.Get<MUI_ComboBoxItem>())->Fill(i, items[i].text, items[i].isLabel);
    }

    Transform& background = listBkg->transform();
    // Moving the centre by half the added width keeps the left edge in place: three columns of
    // width 4 move it by 4 and make it 12 wide.
    background.SetLocalPosition({bkgPositionOrg.x + bkgWidthOrg * static_cast<float>(columns - 1) / 2,
                                 background.LocalPosition().y, background.LocalPosition().z});
    background.SetLocalScale(
        {bkgWidthOrg * static_cast<float>(columns), background.LocalScale().y, background.LocalScale().z});
    // Measured from the present height, not the authored one, so building the same number of rows
    // again adds nothing.
    const float growth = bkgSizeOrg + extra - background.LocalScale().y;
    ExtendDown(*listBkg, growth);
    if (itemsList->transform().LocalPosition().y > 0) Raise(background, growth);
    RefreshTicks();
}

void MUI_ComboBox::KeepOnScreen() {
    constexpr float kMargin = 0.2f;
    // Undoes the shift of an earlier opening before measuring.
    itemsList->transform().SetLocalPosition(listPositionOrg);
    const Rect view = MUI_Input::View();
    const Vec2 centre = listBkg->transform().Position();
    const Vec2 half = Vec2(listBkg->transform().Scale()) / 2.0f;
    // A negative `low` means that the list sticks out at the left or bottom, a positive `high`
    // that it does so at the right or top. In a view from -5 to 5, a list from 2 to 6 has high.x =
    // 6 - 4.8 = 1.2 and moves left by 1.2.
    const Vec2 low = centre - half - (view.min + kMargin);
    const Vec2 high = centre + half - (view.max - kMargin);
    // Where the list begins, its top and its left, stays in sight before its other ends.
    Vec2 shift{std::min(0.0f, -high.x), std::max(0.0f, -low.y)};
    if (low.x + shift.x < 0) shift.x = -low.x;
    if (high.y + shift.y > 0) shift.y = -high.y;
    if (shift != Vec2(0)) itemsList->transform().Move({shift, 0});
}

void MUI_ComboBox::RefreshTicks() const {
    // Rows and items can differ in number between a change and the next opening, so the loop stops
    // at the shorter of the two.
    for (int i = 0; i < std::min(GetItemsCount(), static_cast<int>(rows.size())); ++i) {
        if (rows[i]) rows[i]->SetTicked(IsSelectedItem(i));
    }
}

}  // namespace dovrask
