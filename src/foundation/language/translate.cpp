/*
 * Replaces a label's text with its translation while keeping the key it came from. TranslateText
 * does the work, and TranslateFormat differs in how it makes the translation, adding param.
 */
#include "foundation/language/translate.h"

#include "engine/scene/findings.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_builder.h"
#include "engine/text/text_mesh.h"
#include "foundation/language/trl.h"

namespace dovrask {

void Translate::Describe(TypeBuilder<Translate>& type) {
    type.Field("oryginalText", &Translate::oryginalText)
        .Method("TranslateText", &Translate::TranslateText)
        .Method("TranslateFromStart", &Translate::TranslateFromStart);
}

void Translate::Validate(Findings& findings) const {
    const auto* label = object().Get<TextMesh>();
    findings.Require(label, "needs a TextMesh");
    // The same choice of key as TranslateText makes.
    if (label) findings.RequireTextKey(oryginalText.empty() ? label->text : oryginalText);
}

void Translate::TranslateAll() {
    for (Translate* label : Scene::FindAll<Translate>(eSearch::includeInactive)) label->TranslateText();
}

void Translate::TranslateText() {
    auto* label = object().Get<TextMesh>();
    if (!label) return;
    // The key must be saved before the text is overwritten, or a later change of language would
    // look up a translated text.
    if (oryginalText.empty()) oryginalText = label->text;
    label->text = Translation();
    object().Offer("TextChanged");
}

void Translate::TranslateFromStart() {
    // For a label that was given a new key as its text: the old key would otherwise win.
    oryginalText.clear();
    TranslateText();
}

std::string Translate::Translation() const {
    return Trl::Get(oryginalText);
}

void TranslateFormat::Describe(TypeBuilder<TranslateFormat>& type) {
    type.Extends<Translate>().Field("param", &TranslateFormat::param);
}

std::string TranslateFormat::Translation() const {
    return Trl::GetFormat(oryginalText, param);
}

}  // namespace dovrask
