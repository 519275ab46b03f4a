#pragma once

#include "engine/render/fwd.h"
#include "engine/scene/object.h"
#include "foundation/nation.h"

namespace dovrask {

/// The choice of nation, which goes on to a new career's intro or to the base.
class SelectNationMenu final : public Component {
public:
    static void Describe(TypeBuilder<SelectNationMenu>& type);

private:
    void WhenCreated() override;
    void WhenStarted() override;

    bool RowFitsScreen() const;
    /// A new pilot who could steer by tilting is first asked how they want to. A stored career that could not be read
    /// is first owned up to.
    void OnStartGame();
    void OnDamagedSeen();
    /// Whether anything was set aside, which the player is then told of.
    bool TellOfSetAside(const std::vector<std::string>& keys);
    Routine OnStartGameYielded();

    Ref<Object> mainScreen;
    std::vector<Ref<Object>> nationButtons;
    std::vector<Ref<Renderer>> buttonsPos1Row;
    Ref<Object> joysticScreen;
    Ref<Object> damagedWindow;
    Ref<TextMesh> damagedText;
    bool loading = false;
    bool startAfterDamaged = false;
    static inline bool toldOfDamagedFiles = false;
};

/// Loads its nation's career, or begins one, when it is clicked.
class InitNationOnClick final : public Component {
public:
    static void Describe(TypeBuilder<InitNationOnClick>& type);

private:
    void Click() const;

    eNation nation = eNation::us;
};

}  // namespace dovrask
