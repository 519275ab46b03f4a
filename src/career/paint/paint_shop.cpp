/*
 * Runs the colour editor for the plane on the hangar's stand. A click on an item's button makes
 * PaintDecalList fill itself with copies of its template button, and a click on one of those sends
 * the value back to the list as its parent. The list then changes the stored paint of
 * PlayerPlanes::playerPlane and has the plane repainted. ColorsList and PaintDecalList find each
 * other through a static instance set on creation, and callers pass over one that is absent.
 * Around this stand the ready-made schemes, the sale of editor levels and the hiding of items that
 * do not fit the plane.
 */
#include "career/paint/paint_shop.h"

#include "career/base/base_menu.h"
#include "career/base/base_parts.h"
#include "career/base/message_box.h"
#include "career/base/orders.h"
#include "career/hangar/player_planes.h"
#include "career/paint/airplane_material_manager.h"
#include "career/paint/change_material.h"
#include "engine/core/strings.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/findings.h"
#include "engine/scene/type_builder.h"
#include "flight/plane/plane_body.h"
#include "foundation/language/trl.h"
#include "input/controller_input.h"
#include "records/premium.h"
#include "shop/iap/iap_sku.h"
#include "ui/navigation/controller_selectable.h"
#include "ui/navigation/selection_window.h"

namespace dovrask {
namespace {

// The editor level from which the premium choices lose their padlock.
constexpr int kFullEditor = 2;
// Counted by place in the list, not by id: places 0 to 5 are free and place 6 is the first premium
// one.
constexpr int kFreePictures = 6;
constexpr int kFirstItalianDecal = 100;

// Rests on the order of the enum: the six colours come first, so their values 0 to 5 also index
// the colours of a paint. A new item put among them would shift both.
bool IsColor(eColorSetup item) {
    return item < eColorSetup::shapeA;
}
// Counts from decal1, so decal1 gives 0 and decal6_right gives 5. Meaningless for a colour or a
// pattern, which would come out negative.
int DecalSlot(eColorSetup item) {
    return ToInt(item) - ToInt(eColorSetup::decal1);
}

/// What the plane on the stand wears, with all its colours.
std::optional<PlaneColorSetup> WornPaint() {
    const PlayerPlane* plane = PlayerPlanes::playerPlane.get();
    const ChangeMaterial* painter =
        PlayerPlanes::currentPlane ? PlayerPlanes::currentPlane->GetInChildren<ChangeMaterial>() : nullptr;
    if (!plane || !painter) return std::nullopt;
    const int livery = painter->GetValidId();
    // A plane without a stored paint goes in as an empty one and comes back as its livery, so
    // callers can index any of the six colours.
    return AirplaneMaterialManager::Complete(plane->colorSetup.value_or(PlaneColorSetup{}), livery);
}

/// Changes the plane's own paint, which begins as a copy of its livery.
template <class Change>
void Repaint(Change change) {
    std::optional<PlaneColorSetup> paint = WornPaint();
    if (!paint) return;
    // The change works on a completed copy, so altering one colour stores all six, and the others
    // no longer follow the livery.
    change(*paint);
    PlayerPlanes::playerPlane->colorSetup = std::move(paint);
    // An own paint and a livery id replace each other: here the id gives way, while
    // ColorSchemeButton drops the paint when it sets an id.
    PlayerPlanes::playerPlane->colorID = -1;
    PlayerPlanes::Repaint();
}

void Frame(Renderer* selector, const Object& target) {
    if (!selector) return;
    selector->object().SetActive(true);
    // Held 0.4 off the target against kForward, so that frame and button do not lie in the same
    // plane.
    selector->transform().SetPosition(target.transform().Position() - kForward * 0.4f);
}

}  // namespace

void ColorsList::Describe(TypeBuilder<ColorsList>& type) {
    type.Field("colors", &ColorsList::colors)
        .Field("colorsB", &ColorsList::colorsB)
        .Field("buttonsSelector1", &ColorsList::buttonsSelector1)
        .Field("buttonsSelector2", &ColorsList::buttonsSelector2)
        .Method("OnCloseColorsList", &ColorsList::OnCloseColorsList);
}

// The order matters: PaintDecalList places colours by index and makes the even ones premium, so
// moving a colour by one place changes whether it is free.
std::vector<Color> ColorsList::Palette() const {
    std::vector<Color> all = colors;
    all.insert(all.end(), colorsB.begin(), colorsB.end());
    return all;
}

void ColorsList::OnPickButtonSelection(Object& item) {
    Frame(buttonsSelector1, item);
    // The second frame marks a value of the item chosen before, so it stays hidden until a value
    // of this one is clicked.
    SetActive(buttonsSelector2, false);
}

void ColorsList::OnChoiceSelection(const Object& choice) const {
    Frame(buttonsSelector2, choice);
}

void ColorsList::OnCloseColorsList() const {
    PaintDecalList::Reset();
    SetActive(buttonsSelector1, false);
    SetActive(buttonsSelector2, false);
}

void ColorsList::Update() {
    // Asked every frame, so the frames change tint as soon as the player takes up or puts down the
    // gamepad.
    const Color tint = ControllerInput::HaveUIInputFromJoystick() ? kGamepadSelection : kWhite;
    for (Renderer* selector : {buttonsSelector1, buttonsSelector2}) {
        if (selector) selector->OwnMaterial().SetColor("_Color", tint);
    }
}

void ColorTypePick::Describe(TypeBuilder<ColorTypePick>& type) {
    type.Field("type", &ColorTypePick::type)
        .Field("color", &ColorTypePick::color)
        .Method("Click", &ColorTypePick::Click);
}

// The schemes are on the same screen, and change every swatch at once.
void ColorTypePick::Update() {
    // WornPaint builds a whole paint, so it is asked for only when there is a swatch to tint and
    // the item is a colour.
    const std::optional<PlaneColorSetup> paint = color && IsColor(type) ? WornPaint() : std::nullopt;
    if (paint && ToInt(type) < std::ssize(paint->colors))
        color->OwnMaterial().SetColor("_Color", paint->colors[ToInt(type)].WithAlpha(1));
}

void ColorTypePick::Click() {
    if (ColorsList::instance) ColorsList::instance->OnPickButtonSelection(object());
    PaintDecalList::SetID(type);
}

void PaintDecalList::Describe(TypeBuilder<PaintDecalList>& type) {
    type.Field("helpText", &PaintDecalList::helpText)
        .Field("choice", &PaintDecalList::choice)
        .Field("distY", &PaintDecalList::distY)
        .Field("decals", &PaintDecalList::decals)
        .Method("PaintColor", &PaintDecalList::PaintColor)
        .Method("SetDecal", &PaintDecalList::SetDecal);
}

void PaintDecalList::Validate(Findings& findings) const {
    // Eight lists: 0 for pattern B, 1 for pattern A and 2 to 7 for the decals, as ListPictures
    // reckons them.
    findings.Require(choice && choice->Get<ColorButton>() && decals.size() >= 8,
                     "needs a choice button and 8 lists of ids");
}

void PaintDecalList::Reset() {
    if (!instance) return;
    // The member is emptied before the loop starts, so it holds no button that is on its way out.
    for (Object* button : std::exchange(instance->buttons, {})) {
        if (!button) continue;
        button->SetActive(false);
        button->Destroy();
    }
    // Without this, SetID would take the same item for still chosen and leave its list empty.
    instance->current.reset();
    SetActive(instance->helpText, true);
}

void PaintDecalList::SetID(eColorSetup item) {
    // Choosing the same item again keeps its list. For another one, Reset has to run before
    // current is set, because it clears current.
    if (!instance || instance->current == item) return;
    Reset();
    instance->current = item;
    SetActive(instance->helpText, false);
    IsColor(item) ? instance->ListColors() : instance->ListPictures();

    auto* window = instance->object().GetInParents<ControllerSelectionWindow>();
    if (window && !instance->buttons.empty() && ControllerInput::HaveUIInputFromJoystick()) {
        // With a gamepad the selection has to start somewhere, and it starts mid-list: of 36
        // buttons, at index 18.
        window->SelectObject(instance->buttons[instance->buttons.size() / 2]);
    }
}

void PaintDecalList::ListColors() {
    const std::vector<Color> palette = ColorsList::instance ? ColorsList::instance->Palette() : std::vector<Color>();
    const auto count = static_cast<int>(palette.size());
    // Even indices make up one of the two rows, so that whole row is premium and the other is
    // free.
    for (int i = 0; i < count; ++i) AddChoice(i, count, i % 2 == 0).Get<ColorButton>()->SetPaintColor(palette[i]);
}

void PaintDecalList::ListPictures() {
    if (!current) return;
    const bool patternA = current == eColorSetup::shapeA, patternB = current == eColorSetup::shapeB;
    // The decals follow the two patterns: decal3_hull is slot 2 and so reads list 4.
    const size_t list = patternB ? 0 : patternA ? 1 : DecalSlot(*current) + 2;
    if (list >= decals.size()) return Log::Error("PaintDecalList: there is no list for {}", NameOf(*current));

    std::vector<int> ids = decals[list];
    if (!PlayerPlanes::playerPlane || !Contains(PlayerPlanes::playerPlane->prefabID, "Gs__MC202")) {
        // Ids 100 and 101 are offered only for a plane whose prefab name contains "Gs__MC202".
        // They go before the places are counted, so the six free pictures are the first six of
        // those that remain.
        std::erase_if(ids, [](int id) { return id == kFirstItalianDecal || id == kFirstItalianDecal + 1; });
    }
    const auto count = static_cast<int>(ids.size());
    for (int i = 0; i < count; ++i) {
        AddChoice(i, count, i >= kFreePictures)
            .Get<ColorButton>()
            ->SetPicture(patternA   ? "PlaneMapA_"
                         : patternB ? "PlaneMapB_"
                                    : "PlaneDecal_",
                         ids[i]);
    }
}

Object& PaintDecalList::AddChoice(int index, int count, bool premium) {
    Object& button = choice->Copy({.parent = &object()});
    const int column = index / 2;
    // Fills column by column, two to each, and shifts left by half the number of columns. Twelve
    // choices give columns 0 to 5 less 3, so x runs from -3 to 2 in steps of distY.
    const Vec3 cell(static_cast<float>(column) - static_cast<float>(count) / 4, index % 2, 0);
    button.transform().SetLocalPosition(choice->transform().LocalPosition() + cell * distY);
    button.SetActive(true);
    button.Get<ColorButton>()->Locked(premium && Premium::GetColorEditorLevel() < kFullEditor);
    return *buttons.emplace_back(button);
}

void PaintDecalList::PaintColor(const Color& color) const {
    // Indexing is within range because Repaint hands over a paint with all its colours.
    if (current && IsColor(*current)) Repaint([&](PlaneColorSetup& paint) { paint.colors[ToInt(*current)] = color; });
}

void PaintDecalList::SetDecal(int id) const {
    if (!current || IsColor(*current)) return;
    // The conditional yields the field itself, so the one assignment writes to pattern A, pattern
    // B or the decal's slot.
    Repaint([&](PlaneColorSetup& paint) {
        (current == eColorSetup::shapeA   ? paint.texAid
         : current == eColorSetup::shapeB ? paint.texBid
                                          : paint.decals[DecalSlot(*current)]) = id;
    });
}

void ColorButton::Describe(TypeBuilder<ColorButton>& type) {
    type.Field("colorR", &ColorButton::colorR)
        .Field("decalR", &ColorButton::decalR)
        .Field("planeR", &ColorButton::planeR)
        .Field("padlock", &ColorButton::padlock)
        .Method("Click", &ColorButton::Click);
}

// Leaves decal empty, which is how Click knows that this button stands for a colour.
void ColorButton::SetPaintColor(const Color& paint) {
    currColor = paint;
    colorR->object().SetActive(true);
    colorR->OwnMaterial().SetColor("_Color", paint);
}

void ColorButton::SetPicture(std::string_view name, int id) {
    const bool isDecal = name == "PlaneDecal_";
    // Decal 0 means no decal and has a picture of its own; pattern 0 is an ordinary picture, such
    // as "PlaneMapA_0".
    const std::string key = isDecal && id == 0 ? "PlaneDecalNone" : fmt::format("{}{}", name, id);
    Renderer& picture = isDecal ? *decalR : *planeR;
    decal = id;
    picture.object().SetActive(true);
    picture.OwnMaterial().SetTexture("_MainTex", Texture::Find("PLANE_TEXTURES/" + key));
}

void ColorButton::Locked(bool locked) const {
    SetActive(padlock, locked);
}

void ColorButton::Click() const {
    // The lock is kept nowhere else: a padlock that is switched on is what refuses the click.
    if (padlock && padlock->IsActiveSelf()) return;
    // Tests whether an id is held, not its value, so id 0 is still sent as a decal. The names must
    // match the methods PaintDecalList registers in Describe.
    decal ? object().Parent()->Send("SetDecal", *decal) : object().Parent()->Send("PaintColor", currColor);
    if (ColorsList::instance) ColorsList::instance->OnChoiceSelection(object());
}

void ColorSchemeButton::Describe(TypeBuilder<ColorSchemeButton>& type) {
    type.Field("type", &ColorSchemeButton::type).Method("Click", &ColorSchemeButton::Click);
}

void ColorSchemeButton::Click() const {
    if (!PlayerPlanes::playerPlane || !PlayerPlanes::currentPlane) return;
    PlayerPlanes::playerPlane->colorSetup.reset();
    // The button names the climate itself, whereas a plane's default livery goes by that of the
    // current mission.
    PlayerPlanes::playerPlane->colorID = ChangeMaterial::GetNationAreaColor(Player::nation, type);
    PlayerPlanes::Repaint();
    Player::Save();
}

void UnlockColorEditor::Describe(TypeBuilder<UnlockColorEditor>& type) {
    type.Field("level", &UnlockColorEditor::level)
        .Field("price", &UnlockColorEditor::price)
        .Field("textPrice", &UnlockColorEditor::textPrice)
        .Field("deleteIfPurchased", &UnlockColorEditor::deleteIfPurchased)
        .Method("Click", &UnlockColorEditor::Click);
}

void UnlockColorEditor::WhenEnabled() {
    if (textPrice) textPrice->Show({eCash::gold, price});
}

void UnlockColorEditor::Click() const {
    // A refused order ends here, with the offer still in place.
    if (const eShortage shortage = Orders::UnlockColorEditor(level, price); shortage != eShortage::none)
        return RefusePrice(shortage);
    MessageBox::Show(Trl::Get("t_ColorEditorUnlockedMSG"));
    // Padlocks are set when a choice is made, so the open list would still show those of the old
    // level. Picking an item again builds it afresh.
    if (ColorsList::instance) ColorsList::instance->OnCloseColorsList();
    if (deleteIfPurchased) deleteIfPurchased->Destroy();
    object().Destroy();
}

void RemoveIfColorEditor::Describe(TypeBuilder<RemoveIfColorEditor>& type) {
    type.Field("level", &RemoveIfColorEditor::level).Field("inApp", &RemoveIfColorEditor::inApp);
}

void RemoveIfColorEditor::WhenEnabled() {
    // An offer also goes if it is for level 2 and its way of selling is not the one
    // colorEditorAsInApp asks for. With that flag set, the offer with inApp stays and the one
    // without it is destroyed.
    if (Premium::GetColorEditorLevel() >= level || (level == kFullEditor && inApp != IAPSku::colorEditorAsInApp))
        object().Destroy();
}

void BlockFrontDecal::Describe(TypeBuilder<BlockFrontDecal>& type) {
    type.Field("front", &BlockFrontDecal::front).Field("side", &BlockFrontDecal::side);
}

void BlockFrontDecal::Update() {
    const PlaneBody* plane = PlayerPlanes::planeBody;
    // With no plane on the stand the item counts as fitting and is shown.
    const bool fits = !plane || !((front && plane->blockFrontDecal) || (side && plane->blockSideDecal));
    if (std::exchange(shown, fits) == fits) return;
    // The parts are switched off rather than the object, so that Update goes on running and can
    // bring the item back for the next plane.
    for (Renderer* part : object().GetAllInChildren<Renderer>(eSearch::includeInactive)) part->SetEnabled(fits);
    for (Collider* part : object().GetAll<Collider>()) part->SetEnabled(fits);
}

}  // namespace dovrask
