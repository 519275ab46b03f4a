#pragma once

#include "engine/scene/object.h"
#include "foundation/nation.h"
#include "foundation/settings/mui_data.h"

namespace dovrask {

// Components that keep their object only where it suits the player's career or settings.

/// The base of those that decide once, as their object is made: by the career's mode, by the edition, or by whether
/// the build sells anything in a store.
class ShowWhenMode : public Component {
public:
    static void Describe(TypeBuilder<ShowWhenMode>& type);

protected:
    void KeepIf(bool wanted);

private:
    bool destroyIfNotShow = false;
};

class ShowWhenAdvancedMode final : public ShowWhenMode {
public:
    static void Describe(TypeBuilder<ShowWhenAdvancedMode>& type);

private:
    void WhenCreated() override;
};

class ShowWhenBasicMode final : public ShowWhenMode {
public:
    static void Describe(TypeBuilder<ShowWhenBasicMode>& type);

private:
    void WhenCreated() override;
};

class ShowWhenFreeGame final : public ShowWhenMode {
public:
    static void Describe(TypeBuilder<ShowWhenFreeGame>& type);

private:
    void WhenCreated() override;
};

class ShowWhenPaidGame final : public ShowWhenMode {
public:
    static void Describe(TypeBuilder<ShowWhenPaidGame>& type);

private:
    void WhenCreated() override;
};

class ShowWhenUsingInApps final : public ShowWhenMode {
public:
    static void Describe(TypeBuilder<ShowWhenUsingInApps>& type);

private:
    void WhenCreated() override;
};

class ShowWhenNotUsingInApps final : public ShowWhenMode {
public:
    static void Describe(TypeBuilder<ShowWhenNotUsingInApps>& type);

private:
    void WhenCreated() override;
};

/// Switches its object's own renderer and collider, each time it is shown.
class ShowWhenNation final : public Component {
public:
    static void Describe(TypeBuilder<ShowWhenNation>& type);

private:
    void WhenEnabled() override;

    std::vector<eNation> nations;
};

class DeleteIfNotNation final : public Component {
public:
    static void Describe(TypeBuilder<DeleteIfNotNation>& type);

private:
    void WhenCreated() override;

    eNation nation = eNation::us;
};

class DeleteIfNotNations final : public Component {
public:
    static void Describe(TypeBuilder<DeleteIfNotNations>& type);

private:
    void WhenStarted() override;

    std::vector<eNation> nations;
};

/// Destroys its object if an option is on or, with `notChecked`, off.
class DeleteWhenCheck final : public Component {
public:
    static void Describe(TypeBuilder<DeleteWhenCheck>& type);

private:
    void WhenStarted() override;

    eCheck check = eCheck::hardcoreMode;
    bool notChecked = false;
};

/// Its object's renderer shows only while the player holds no token for the base.
class ShowIfNoBaseTokens final : public Component {
    void WhenEnabled() override;
};

/// The same for the tokens that are used in missions.
class ShowIfNoMissionTokens final : public Component {
    void WhenEnabled() override;
};

/// Destroys its object if there is no premium mission to fly today.
class ShowIfPremiunMission final : public Component {
    void WhenStarted() override;
};

}  // namespace dovrask
