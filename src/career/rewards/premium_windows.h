#pragma once

#include "engine/render/fwd.h"
#include "engine/scene/component.h"

namespace dovrask {

// Only a purchase opens the piggy bank or begins premium mode, so their buttons show only where there is a shop.

/// Tells what the piggy bank holds, and from when it can be opened.
class BankWindow final : public Component {
public:
    static void Describe(TypeBuilder<BankWindow>& type);

private:
    void WhenEnabled() override;

    Ref<TextMesh> premiumBankDescription;
    Ref<Object> withdrawButton;  // sells the bank's gold once there is enough in it
};

/// Mentions a well-filled piggy bank, once a run for each nation.
class BankReminder final : public Component {
    void WhenStarted() override { Run(Remind()); }
    Routine Remind();
};

/// Tells what premium mode gives, or how long it lasts.
class PremiumModeWindow final : public Component {
public:
    static void Describe(TypeBuilder<PremiumModeWindow>& type);

private:
    void WhenEnabled() override;

    Ref<TextMesh> tm;
};

}  // namespace dovrask
