#pragma once

#include "career/base/base_parts.h"

namespace dovrask {

class TokenWindow;

/// The tokens that the player holds: in the briefing those for a mission, elsewhere the others.
class Tokens final : public Component {
public:
    static void Describe(TypeBuilder<Tokens>& type);

    /// Explains a token and offers to use it; one that is switched on is switched off at once.
    void Pick(eToken token);
    void Use(eToken token);

private:
    void WhenEnabled() override;
    void Update() override;
    void Rebuild();

    bool missionWindow = false;
    Ref<Object> tokenGO;  // the pattern of an entry
    float offsetY = 1;
    Ref<TextMesh> textTokens;  // the heading
    Ref<Object> textNoTokens;
    // For testers: set in a running game, each is given once.
    eToken addToken = eToken::none;
    eBooster addBooster = eBooster::none;
    eDailyChallenge dailyChallenge = eDailyChallenge::none;
    Ref<TokenWindow> window;
    Entries entries;
};

/// One kind of token in such a list.
class TokenTag final : public Component {
public:
    static void Describe(TypeBuilder<TokenTag>& type);

    void SetupToken(eToken shown);

private:
    void Click() const { object().GetInParents<Tokens>()->Pick(token); }

    Ref<Renderer> icon;
    Ref<TextMesh> tm;
    eToken token = eToken::none;
};

/// Explains a token or a booster.
class TokenWindow final : public Component {
public:
    static void Describe(TypeBuilder<TokenWindow>& type);

    void Show(eToken shown, Tokens& list);
    void Show(eBooster booster);
    /// What a token does, without the offer to use it.
    void ShowInfo(eToken shown);

private:
    void Open(const MaterialPtr& picture, std::string name, std::string description, bool usable) const;
    void Use() const;

    Ref<Renderer> icon;
    Ref<TextMesh> tm;
    Ref<TextMesh> tmD;
    Ref<Object> useButton;
    Ref<Tokens> owner;
    eToken token = eToken::none;
};

/// Shows a booster, with the time that it has left, while it runs.
class BoosterTag final : public Component {
public:
    static void Describe(TypeBuilder<BoosterTag>& type);

private:
    void Update() override;
    void Explain() const { window->Show(booster); }

    eBooster booster = eBooster::none;
    Ref<Object> button;
    Ref<TextMesh> tm;
    Ref<TokenWindow> window;
};

}  // namespace dovrask
