#pragma once

#include "engine/render/fwd.h"
#include "engine/scene/object.h"

namespace dovrask {

/// The base's one modal message, spoken by a member of the staff. A caller shows it, waits while it is open, and then
/// reads `yes`. A new message replaces the last. Texts are shown as they are given.
class MessageBox final : public Component {
public:
    static void Describe(TypeBuilder<MessageBox>& type);

    static void Show(std::string_view text) { Open(text, eSpeaker::officer, eButtons::ok); }
    static void ShowYesNo(std::string_view text) { Open(text, eSpeaker::officer, eButtons::yesNo); }
    static void ShowNurse(std::string_view text) { Open(text, eSpeaker::nurse, eButtons::ok); }
    static void ShowMechanic(std::string_view text) { Open(text, eSpeaker::mechanic, eButtons::ok); }
    static void ShowMechanicYesNo(std::string_view text) { Open(text, eSpeaker::mechanic, eButtons::yesNo); }
    /// Offers to buy gold too, where the build sells it.
    static void ShowGoldInApp(std::string_view text) { Open(text, eSpeaker::officer, eButtons::goldOffer); }
    static void ShowGoldInApp();

    static bool IsOpen() { return instance && instance->object().IsActiveSelf(); }
    /// `co_await MessageBox::Closed()`
    static Wait Closed() {
        return Until([] { return !IsOpen(); });
    }

    static inline Ref<MessageBox> instance;
    static inline bool yes = false;

private:
    enum class eSpeaker { nurse, mechanic, officer };
    enum class eButtons { ok, yesNo, goldOffer };

    void WhenCreated() override;
    void WhenDisabled() override;

    static void Open(std::string_view text, eSpeaker speaker, eButtons set);
    static void Yes() { yes = true; }
    void Close() { object().SetActive(false); }
    void ShowButtons(eButtons set) const;
    void Write(std::string_view text) const;

    Ref<TextMesh> tm;
    Ref<Object> bkg;
    Ref<Object> anchorL;                 // where the lines end
    std::vector<Ref<Object>> portraits;  // by speaker, then by nation
    std::vector<Ref<Object>> buttons;    // OK, OK beside the offer, Yes, No, and the offer if there is one
    bool wasOpened = false;
};

/// A button that opens the message box, with a fixed text or the description of the plane in the hangar.
class ShowMessageBox final : public Component {
public:
    static void Describe(TypeBuilder<ShowMessageBox>& type);
    void Validate(Findings& findings) const override;

    void Click() const;

    std::string text;  // a key
    bool mechanic = false;
    bool plane = false;
};

}  // namespace dovrask
