/*
 * Swaps a label's key for its translation through the game's adapter. The key is remembered at
 * first use, so later calls translate from it and not from the text already shown.
 */
#include "cloud/cloud_save_translate.h"

#include "cloud/cloud_save_game_interface.h"
#include "engine/scene/findings.h"
#include "engine/scene/type_builder.h"
#include "engine/text/text_mesh.h"

namespace dovrask {

void CloudSave_Translate::Describe(TypeBuilder<CloudSave_Translate>& type) {
    type.Method("TranslateText", &CloudSave_Translate::TranslateText)
        .Method("TranslateFromStart", &CloudSave_Translate::TranslateFromStart);
}

void CloudSave_Translate::Validate(Findings& findings) const {
    const auto* label = object().Get<TextMesh>();
    findings.Require(label, "needs a TextMesh");
    const std::string& key = oryginalText.empty() && label ? label->text : oryginalText;
    // The adapter passes a text that is no key through, as it does a server's reply.
    if (key.starts_with('t')) findings.RequireTextKey(key);
}

void CloudSave_Translate::TranslateText() {
    auto* label = object().Get<TextMesh>();
    if (!label) return;
    // Done before the adapter is looked up, so the key is held even when the translation has to
    // wait.
    if (oryginalText.empty()) oryginalText = label->text;
    const auto* game = CloudSave_GameInterface::instance;
    if (!game) return;
    label->text = game->TranslateText(oryginalText);
    object().Offer("TextChanged");
    translated = true;
}

void CloudSave_Translate::TranslateFromStart() {
    // An empty key makes TranslateText take the label's text again, so new text must be set on the
    // label first.
    oryginalText.clear();
    TranslateText();
}

}  // namespace dovrask
