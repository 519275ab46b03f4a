/*
 * Keeps the game's texts in one table and answers lookups from it. English is read first and kept,
 * and another language is laid over a copy of it, so a key which that language lacks still has its
 * English words. Lookups go through `Find`, which loads the stored or system language at first
 * use. `LayOver` makes the switch, and leaves the table's texts alone until it has a usable one to
 * put in.
 */
#include "foundation/language/trl.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "foundation/language/language_file.h"
#include "foundation/language/translate.h"
#include "foundation/settings/game_config.h"
#include "foundation/settings/mui_data.h"

namespace dovrask {
namespace {

constexpr std::string_view kChoiceKey = "Language";
constexpr std::string_view kLastSystemKey = "LastSystemLanguageID";

struct Text {
    std::string words;
    bool inCurrentLanguage = false;
};

// `initialized` says that loading was tried, not that it worked: `englishRead` and `unreadable`
// hold the outcome. `current` stays empty until a language has been laid over.
struct Table {
    bool initialized = false;
    bool checkedSystemLanguage = false;
    bool englishRead = false;
    std::string unreadable;  // the file of the language chosen last, if none of its texts could be read
    std::string current;
    StringMap<Text> texts;
    StringMap<Text> english;  // what every other language lies over, so that a switch leaves nothing of the last one
} table;

bool MayRepeat(std::string_view key) {
    return key.starts_with("tGamesPromo") || key.starts_with("tGamePromo");
}

// Counts distinct keys: a file with `tA` twice and `tB` once gives 2, and the second `tA` is the
// one that stays.
int Read(std::string_view file, bool reportDuplicates) {
    std::set<std::string, std::less<>> seen;
    for (LanguageEntry& entry : ReadLanguageFile(file)) {
        if (!seen.insert(entry.key).second && reportDuplicates && !MayRepeat(entry.key))
            Log::Error("Trl ERROR: Duplicate Entry: {}", entry.key);
        table.texts.insert_or_assign(std::move(entry.key), Text{std::move(entry.text), true});
    }
    return static_cast<int>(seen.size());
}

void FallBackOnEnglish(const std::string& name);

void LayOver(std::string_view code) {
    const std::string name = fmt::format("loc{}.txt", code);
    std::vector<std::string> layers;
    // A download kept from an older version of the game lacks the keys added since: for those the game's own text
    // stands.
    if (GameConfig::HasKeptLanguageData(code)) layers.push_back(GameConfig::GetBuiltInLanguageData(code));
    layers.push_back(GameConfig::GetLanguageData(code));
    // Empty means no data, which leaves the language as it is. It is sorted out before the damage
    // check, since a damaged text leads to the English fallback instead.
    std::erase_if(layers, [](const std::string& text) { return text.empty(); });
    if (layers.empty()) {
        if (code == Trl::defaultLang) return Log::ErrorOnce("The English texts, {}, are missing", name);
        return Log::Info("Trl.SetLanguage {} no langauge data -> not changing", code);
    }
    // Bytes that are not text at all are a damaged file, of which no line can be trusted.
    std::erase_if(layers, [&](const std::string& text) {
        if (!IsUtf8(text)) Log::ErrorOnce("The language text {} is damaged, and the game passes it over", name);
        return !IsUtf8(text);
    });
    // A text in which no key begins with `t` counts as unreadable too. English is exempt, being
    // what `FallBackOnEnglish` itself loads: the two could otherwise call each other without end.
    if (code != Trl::defaultLang) {
        std::erase_if(layers, [](const std::string& text) {
            return std::ranges::none_of(ReadLanguageFile(text),
                                        [](const LanguageEntry& entry) { return entry.key.starts_with('t'); });
        });
        if (layers.empty()) return FallBackOnEnglish(name);
        table.unreadable.clear();
    }
    if (layers.empty()) return;

    // Duplicates are reported as long as no English is stored, which in the normal course means
    // during its first load and not at later switches.
    const bool reportDuplicates = table.english.empty();
    table.current = code;
    MUI_data::lineBreakCH = code == "ZH" || code == "KO";
    // Starting from the English copy drops the last language's texts. The marks are cleared so
    // that `HasTranslated` can tell English words showing through from the language's own.
    table.texts = table.english;
    for (auto& [key, text] : table.texts) text.inCurrentLanguage = false;
    int entries = 0;
    for (const std::string& text : layers) entries += Read(text, reportDuplicates && &text == &layers.back());
    if (code == Trl::defaultLang) {
        table.englishRead = entries > 0;
        if (entries == 0) Log::Error("The English texts, {}, give no entry", name);
        table.english = table.texts;
    }
}

// The player is told, in English, since the language that was asked for is what cannot be read.
void FallBackOnEnglish(const std::string& name) {
    Log::Error("No text of {} can be read; the game goes on in English", name);
    table.unreadable = name;
    if (table.current == Trl::defaultLang) return;
    LayOver(Trl::defaultLang);
}

void LoadEnglishFirst() {
    if (!std::exchange(table.initialized, true)) LayOver(Trl::defaultLang);
}

void StoreChoice(std::string_view code) {
    Preferences::SetString(kChoiceKey, code);
    Preferences::Flush();
}

// `SetLanguage` sets `initialized` through `LoadEnglishFirst`, so this loads once. It also stores
// the code it settled on as the choice, even when that came from the system language.
const Table& Loaded() {
    if (!table.initialized) Trl::SetLanguage(Trl::GetCurrentLanguageCode());
    return table;
}

const Text* Find(std::string_view key) {
    const auto found = Loaded().texts.find(key);
    return found == table.texts.end() ? nullptr : &found->second;
}

std::vector<LanguageEntry> OnlyIn(std::string_view code, std::string_view notIn) {
    std::set<std::string> others;
    for (const LanguageEntry& entry : ReadLanguageFile(GameConfig::GetLanguageData(notIn))) others.insert(entry.key);
    auto entries = ReadLanguageFile(GameConfig::GetLanguageData(code));
    std::erase_if(entries, [&](const LanguageEntry& entry) { return others.contains(entry.key); });
    return entries;
}

}  // namespace

std::string Trl::Get(std::string_view key) {
    const Text* text = Find(key);
    return text ? text->words : std::string(key);
}

std::string Trl::Format(std::string_view key, std::vector<std::string> arguments) {
    // Since `Get` gives back an unknown key, a plain word such as `tank` comes through unchanged
    // unless it is a key.
    for (std::string& argument : arguments) {
        if (argument.starts_with('t')) argument = Get(argument);
    }
    const std::string text = Get(key);
    const auto filled = FillPlaceholders(text, arguments);
    if (!filled) Log::ErrorOnce("Trl ERROR: Cannot fill the placeholders of {}", key);
    return filled.value_or(text);
}

bool Trl::Has(std::string_view key) {
    return Find(key);
}

bool Trl::HasTranslated(std::string_view key) {
    const Text* text = Find(key);
    return text && (text->inCurrentLanguage || table.current == defaultLang);
}

const std::string& Trl::GetLanguage() {
    return Loaded().current;
}

// The system check has to precede the read of the choice, which it may delete. A choice or system
// language without data gives English.
std::string Trl::GetCurrentLanguageCode() {
    if (!table.current.empty()) return table.current;
    UpdateChangedSystemLanguageID();
    const std::string code = Preferences::GetString(kChoiceKey, GetSystemLanguageID());
    return GameConfig::HaveLanguageData(code) ? code : std::string(defaultLang);
}

std::string Trl::GetSystemLanguageID() {
    return LanguageCodeOfLocale(Application::SystemLocale());
}

// A missing key comes back as `tDecimalSeparator`, which is not a comma, so the point is the
// default.
char Trl::DecimalSeparator() {
    return Get("tDecimalSeparator") == "," ? ',' : '.';
}

void Trl::SetLanguage(std::string_view code) {
    LoadEnglishFirst();
    StoreChoice(code);
    // Cleared here and not in `LayOver`, which also loads English as a fallback, when the name
    // must stay for `Unloaded`.
    if (code == defaultLang) table.unreadable.clear();
    if (code != table.current) LayOver(code);
}

// Unlike `SetLanguage`, this lays the text over even when `code` is current, since its data may
// have changed.
void Trl::SetDownloadedLanguage(std::string_view code, bool storeChoice) {
    LoadEnglishFirst();
    if (storeChoice) StoreChoice(code);
    LayOver(code);
    Translate::TranslateAll();
}

void Trl::UpdateChangedSystemLanguageID() {
    if (std::exchange(table.checkedSystemLanguage, true)) return;

    const std::string system = GetSystemLanguageID();
    // With nothing stored, `last` defaults to the present language, so a first run counts as no
    // change. Going from `EN` to `DE` deletes the choice, `locEN_syschecked` and
    // `locDE_syschecked`.
    if (const std::string last = Preferences::GetString(kLastSystemKey, system); last != system) {
        Preferences::DeleteKey(kChoiceKey);
        for (const std::string& code : {last, system}) Preferences::DeleteKey("loc" + code + "_syschecked");
    }
    Preferences::SetString(kLastSystemKey, system);
}

std::string Trl::Unreadable() {
    if (Loaded().englishRead) return "";
    return fmt::format(
        "The game's English texts, loc{}.txt among its assets, are missing or cannot be read. "
        "Start it with ./play, which bakes them again.",
        defaultLang);
}

std::string Trl::Unloaded() {
    if (Loaded().unreadable.empty()) return "";
    return fmt::format("The texts of the chosen language, {}, cannot be read: the game goes on in English.",
                       table.unreadable);
}

void Trl::Forget() {
    table = {};
}

void Trl::Reload() {
    Log::Info("Trl.Reload()");
    // The code is taken before the reset, since a downloaded language may not have been stored as
    // the choice. The emptied `current` then makes `SetLanguage` read the files again.
    const std::string code = GetCurrentLanguageCode();
    table = {};
    SetLanguage(code);
}

// Compares the language files themselves and not the table, so the current language neither
// matters nor changes.
void Trl::Test(std::string_view code) {
    std::string extraKeys, missingKeys, missingLines;
    const auto extra = OnlyIn(code, defaultLang);
    const auto missing = OnlyIn(defaultLang, code);
    for (const LanguageEntry& entry : extra) extraKeys += entry.key + '\n';
    for (const LanguageEntry& entry : missing) {
        missingKeys += entry.key + '\n';
        missingLines += fmt::format("{}={}\n", entry.key, Replace(entry.text, "\n", "\n "));
    }
    if (!extra.empty()) Log::Info("----------- loc{} - {} extra keys:\n{}", code, extra.size(), extraKeys);
    if (!missing.empty()) {
        Log::Info("----------- loc {} - {} missing keys:\n{}\n\n----------- Full\n{}", code, missing.size(),
                  missingKeys, missingLines);
    }
}

}  // namespace dovrask
