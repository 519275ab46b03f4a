#pragma once

#include "engine/render/fwd.h"
#include "engine/scene/component.h"
#include "foundation/kinds.h"

// The colour editor, which repaints the plane on the hangar's stand.

namespace dovrask {

class ControllerSelectionWindow;
class PriceLabel;

/// What can be changed: six colours, two patterns and six decals.
NAMED_ENUM(eColorSetup, colorA1, colorA2, colorA3_unused, colorB1, colorB2, colorsB3, shapeA, shapeB, decal1,
           decal2_tail, decal3_hull, decal4_front, decal5_left, decal6_right);

/// The editor's screen: its palette, and the frames round the chosen item and its chosen value.
class ColorsList final : public Component {
public:
    static void Describe(TypeBuilder<ColorsList>& type);

    std::vector<Color> Palette() const;
    void OnPickButtonSelection(Object& item);
    void OnChoiceSelection(const Object& choice) const;
    void OnCloseColorsList() const;

    static inline Ref<ColorsList> instance;

private:
    void WhenCreated() override { instance = this; }
    void WhenEnabled() override { OnCloseColorsList(); }
    void Update() override;

    std::vector<Color> colors, colorsB;
    Ref<Renderer> buttonsSelector1, buttonsSelector2;
};

/// The button of one item. That of a colour shows it.
class ColorTypePick final : public Component {
public:
    static void Describe(TypeBuilder<ColorTypePick>& type);

private:
    void Update() override;
    void Click();

    eColorSetup type{};
    Ref<Renderer> color;
};

/// The values that the chosen item can take, in two rows.
class PaintDecalList final : public Component {
public:
    static void Describe(TypeBuilder<PaintDecalList>& type);
    void Validate(Findings& findings) const override;

    static void SetID(eColorSetup item);
    static void Reset();

private:
    void WhenCreated() override { instance = this; }
    void WhenDisabled() override { Reset(); }

    void ListColors();
    void ListPictures();
    Object& AddChoice(int index, int count, bool premium);
    void PaintColor(const Color& color) const;
    void SetDecal(int id) const;

    static inline Ref<PaintDecalList> instance;

    Ref<Object> helpText;
    Ref<Object> choice;
    float distY = 1;
    std::vector<std::vector<int>> decals;  // the ids of pattern B, of pattern A and of the six decals

    std::optional<eColorSetup> current;
    std::vector<Ref<Object>> buttons;
};

/// One value in the list: a colour, a pattern or a decal.
class ColorButton final : public Component {
public:
    static void Describe(TypeBuilder<ColorButton>& type);

    void SetPaintColor(const Color& paint);
    /// `name` is "PlaneMapA_", "PlaneMapB_" or "PlaneDecal_".
    void SetPicture(std::string_view name, int id);
    void Locked(bool locked) const;

private:
    void Click() const;

    Ref<Renderer> colorR, decalR, planeR;
    Ref<Object> padlock;
    Color currColor;
    std::optional<int> decal;
};

/// Gives the plane its nation's livery for a climate.
class ColorSchemeButton final : public Component {
public:
    static void Describe(TypeBuilder<ColorSchemeButton>& type);

private:
    void Click() const;

    eCondition type{};
};

/// Sells a level of the editor for gold.
class UnlockColorEditor final : public Component {
public:
    static void Describe(TypeBuilder<UnlockColorEditor>& type);

private:
    void WhenEnabled() override;
    void Click() const;

    int level = 1;
    int price = 50;
    Ref<PriceLabel> textPrice;
    Ref<Object> deleteIfPurchased;
};

/// Takes an offer away once its level is owned, or if the second level is sold in another way.
class RemoveIfColorEditor final : public Component {
public:
    static void Describe(TypeBuilder<RemoveIfColorEditor>& type);

private:
    void WhenEnabled() override;

    int level = 1;
    bool inApp = false;
};

/// Hides an item for which the plane's nose or side has no room.
class BlockFrontDecal final : public Component {
public:
    static void Describe(TypeBuilder<BlockFrontDecal>& type);

private:
    void Update() override;

    bool front = false;
    bool side = false;
    bool shown = true;
};

}  // namespace dovrask
