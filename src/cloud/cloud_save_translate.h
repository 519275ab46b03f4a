#pragma once

#include "engine/scene/component.h"

namespace dovrask {

/// Translates the fixed text of an account label as the account translates its messages: a key becomes its
/// translation, and any other text stays as written. The label's authored text is the key.
class CloudSave_Translate final : public Component {
public:
    static void Describe(TypeBuilder<CloudSave_Translate>& type);
    void Validate(Findings& findings) const override;

    /// Without the game's adapter the label keeps its key for a later call.
    void TranslateText();
    /// Takes the label's present text as the new key.
    void TranslateFromStart();
    bool IsTranslated() const { return translated; }

private:
    // At creation, so that the key is never drawn; at start again, for a label made before the adapter.
    void WhenCreated() override { TranslateText(); }
    void WhenStarted() override {
        if (!translated) TranslateText();
    }

    std::string oryginalText;  // the key; taken from the label at first use
    bool translated = false;
};

}  // namespace dovrask
