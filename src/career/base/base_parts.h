#pragma once

#include "engine/scene/object.h"
#include "records/player.h"
#include "records/prices.h"

namespace dovrask {

// What the windows of the base have in common.

/// Shows the level as the fill of a bar, which its shader reads from the alpha of "_Color".
void ShowFill(Renderer* bar, float share);
inline void ShowLevel(Renderer* bar, int level) {
    ShowFill(bar, static_cast<float>(level) / kMaxLevel);
}

/// Has the officer say why something is not done.
void Refuse(std::string_view key);
/// Why an order failed, in the words of the resources window for what it runs short of.
void Refuse(eShortage shortage);
/// That a price cannot be paid, or else why an order failed.
void RefusePrice(eShortage shortage);

/// The paid edition has no store, so some labels speak of it in their own words: this one takes the key's text there.
void ShowPaidWording(TextMesh* label, std::string_view key);
/// The key, or its variant for the paid edition when there is one.
std::string PaidVariant(std::string key);

/// Waits until the screen has cleared, then so many seconds, and then until no box or window is open.
Routine QuietMoment(float delay);

/// An amount with the icon of its currency.
class PriceLabel final : public Component {
public:
    static void Describe(TypeBuilder<PriceLabel>& type);

    /// It is red while the player cannot pay.
    void Show(const Price& shown);
    void ShowFree();

private:
    void LateUpdate() override;

    Ref<TextMesh> text;
    Ref<Renderer> icon;
    Color affordable;
    Color tooDear;
    Price price;
};

/// The base of the windows that sell the next level of something, for a price or a token.
class LevelOffer : public Component {
public:
    static void Describe(TypeBuilder<LevelOffer>& type);

protected:
    void Open(const MaterialPtr& picture) const;
    void ShowOffer(int level, const Price& price, bool forSale, eToken token) const;

    Ref<TextMesh> tm;
    Ref<TextMesh> tmD;

private:
    Ref<Renderer> icon;
    Ref<Renderer> progress;
    Ref<PriceLabel> tmP;
    Ref<Object> buyButton;
    Ref<Object> tokenButton;
};

/// The entries of a list, which are copies of one hidden pattern.
class Entries {
public:
    void Clear();
    /// So far from the pattern, in the units of its parent.
    Object& Add(const Object& pattern, const Vec2& offset);
    const std::vector<Ref<Object>>& All() const { return made; }
    int Count() const { return static_cast<int>(made.size()); }

    /// The offset of the next entry in rows of so many, which go downwards.
    Vec2 NextCell(int columns, const Vec2& step) const { return step * Vec2(Count() % columns, -(Count() / columns)); }

private:
    std::vector<Ref<Object>> made;
};

}  // namespace dovrask
