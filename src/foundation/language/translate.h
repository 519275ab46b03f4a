#pragma once

#include "engine/scene/component.h"

namespace dovrask {

/// Translates the text on its object, whose authored text is the key.
class Translate : public Component {
public:
    static void Describe(TypeBuilder<Translate>& type);
    void Validate(Findings& findings) const override;

    /// After a change of language: every label, hidden ones too.
    static void TranslateAll();

    void TranslateText();
    /// Takes the present text as the new key.
    void TranslateFromStart();

    std::string oryginalText;  // the key; taken from the text at first use

private:
    void WhenCreated() override { TranslateText(); }
    virtual std::string Translation() const;
};

/// The same for a text with one placeholder.
class TranslateFormat final : public Translate {
public:
    static void Describe(TypeBuilder<TranslateFormat>& type);

    std::string param;

private:
    std::string Translation() const override;
};

}  // namespace dovrask
