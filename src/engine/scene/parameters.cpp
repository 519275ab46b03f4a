/*
 * Replaces each `$` in data texts by the value it refers to. Expand walks a value and its items,
 * ExpandText cuts a text at its `$` signs, and TakeValue reads a name or a calculation in
 * parentheses after each. The readers share one view of the remaining text and remove what they
 * have read from its front, so the next one goes on where the last stopped.
 */
#include "engine/scene/parameters.h"

#include <fmt/format.h>

#include "engine/assets/resources.h"

namespace dovrask {
namespace {

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view TakeWhile(std::string_view& text, bool (*belongs)(char)) {
    const std::string_view taken(text.begin(), std::ranges::find_if_not(text, belongs));
    text.remove_prefix(taken.size());
    return taken;
}

std::string_view TakeWord(std::string_view& text) {
    return TakeWhile(text, [](char c) { return IsLetter(c) || IsDigit(c); });
}

const Data* PartOf(const Data& whole, std::string_view part) {
    if (whole.IsMap()) return &whole[part];
    // The letters x, y, z, w stand for 0 to 3, so "y" and "1" pick the same item. Any other word
    // ends up as npos, fails the range check and gives null.
    const size_t index = part.size() == 1 && IsLetter(part[0]) ? std::string_view("xyzw").find(part)
                                                               : ParseInt<size_t>(part).value_or(part.npos);
    return index < whole.items.size() ? &whole.items[index] : nullptr;
}

Data Text(std::string text, const Data& place) {
    return {.kind = Data::eKind::text, .text = std::move(text), .source = place.source};
}

// Origins already set are kept, so a path passed in as a parameter still starts from where it was
// written.
void Stamp(Data& value, Object* origin) {
    if (!value.origin) value.origin = origin;
    for (Data& item : value.items) Stamp(item, origin);
}

}  // namespace

/// The arithmetic inside `$( )`, by recursive descent. Values stay texts until an operator needs a number.
class Parameters::Calculation {
public:
    // The view is the caller's own: after "$(1 + 2)px" the caller is left with "px".
    Calculation(const Parameters& names, std::string_view& rest, const Data& place)
        : names(names), rest(rest), place(place) {}

    // Called on text that starts with "(", it reads just up to the matching ")". A minus binds to
    // the next operand alone, so -2 * 3 is (-2) * 3.
    Data Operand() {
        if (Accept("(")) {
            Data value = Comparison();
            if (!Accept(")")) place.Fail(fmt::format("expected ')' before '{}'", rest));
            return value;
        }
        if (Accept("-")) return Of(-Number(Operand()));
        Accept("$");
        if (!rest.empty() && IsLetter(rest[0])) {
            const Data* named = names.TakeName(rest, place);
            return named ? *named : Of(0);
        }
        // The digits stay as written, so 007 on its own remains "007".
        return Text(std::string(TakeWhile(rest, [](char c) { return IsDigit(c) || c == '.'; })), place);
    }

private:
    Data Comparison() {
        Data left = Sum();
        // Equality compares texts, so it works for words too, but 1.0 == 1 does not hold.
        if (Accept("==")) return Of(Sum().text == left.text);
        if (Accept("<")) return Of(Number(left) < Number(Sum()));
        if (Accept(">")) return Of(Number(left) > Number(Sum()));
        return left;
    }

    Data Sum() {
        // Folding in a loop groups from the left: 7 - 2 - 1 is (7 - 2) - 1, which is 4.
        for (Data left = Product();;) {
            if (Accept("+")) {
                left = Of(Number(left) + Number(Product()));
            } else if (Accept("-")) {
                left = Of(Number(left) - Number(Product()));
            } else {
                return left;
            }
        }
    }

    Data Product() {
        for (Data left = Operand();;) {
            if (Accept("*")) {
                left = Of(Number(left) * Number(Operand()));
            } else if (Accept("//")) {
                left = Of(std::floor(Number(left) / Number(Operand())));
            } else if (Accept("/")) {
                left = Of(Number(left) / Number(Operand()));
            } else if (Accept("%")) {
                // The remainder takes the sign of the left side: -7 % 3 gives -1.
                left = Of(std::fmod(Number(left), Number(Operand())));
            } else {
                return left;
            }
        }
    }

    bool Accept(std::string_view symbol) {
        // Spaces go even when the symbol does not match; Operand relies on this when it looks at
        // the next character.
        TakeWhile(rest, [](char c) { return c == ' '; });
        if (!rest.starts_with(symbol)) return false;
        rest.remove_prefix(symbol.size());
        return true;
    }

    float Number(const Data& value) const {
        // Truth values count as 1 and 0, so (2 < 3) + 1 gives 2.
        if (value.text == "true" || value.text == "false") return value.text == "true";
        const auto number = ParseFloat(value.text);
        if (!number) place.Fail(fmt::format("expected a number, not '{}', in '{}'", value.text, place.text));
        return number.value_or(0);
    }

    // Adding 0 turns -0 into 0.
    Data Of(float number) const { return Text(fmt::format("{}", number + 0.0f), place); }
    // Without this overload Of(0) would be ambiguous between float and bool.
    Data Of(int number) const { return Of(static_cast<float>(number)); }
    Data Of(bool holds) const { return Text(holds ? "true" : "false", place); }

    const Parameters& names;
    std::string_view& rest;
    const Data& place;
};

void Parameters::Set(std::string_view name, Data value) {
    value.key = name;
    values.Set(std::move(value));
}

// An inner name hides an outer one, and the constants are reached only from the outermost place.
const Data* Parameters::Find(std::string_view name) const {
    if (const Data* own = values.Find(name)) return own;
    return outer ? outer->Find(name) : Resources::Project()["constants"].Find(name);
}

const Data* Parameters::TakeName(std::string_view& text, const Data& place) const {
    const std::string_view whole = text;
    const Data* value = Find(TakeWord(text));
    // A dot is taken only after a list or map. If `name` is a text, "$name.png" keeps ".png" as
    // plain text.
    while (value && (value->IsList() || value->IsMap()) && text.starts_with('.')) {
        text.remove_prefix(1);
        value = PartOf(*value, TakeWord(text));
    }
    if (!value) place.Fail(fmt::format("unknown parameter '{}'", whole.substr(0, whole.size() - text.size())));
    return value;
}

Data Parameters::TakeValue(std::string_view& text, const Data& place) const {
    if (text.starts_with('(')) return Calculation(*this, text, place).Operand();
    // "$$" gives one "$", and a "$" before anything else that is not a name stays: "$5" remains
    // "$5".
    if (text.empty() || !IsLetter(text[0])) {
        if (text.starts_with('$')) text.remove_prefix(1);
        return Text("$", place);
    }
    const Data* named = TakeName(text, place);
    return named ? *named : Data{};
}

Data Parameters::ExpandText(const Data& value) const {
    Data result = Text("", value);
    std::string_view rest = value.text;
    for (size_t dollar; (dollar = rest.find('$')) != rest.npos;) {
        const bool opensText = dollar == 0 && rest.size() == value.text.size();
        result.text += rest.substr(0, dollar);
        rest.remove_prefix(dollar + 1);

        Data part = TakeValue(rest, value);
        // A reference that is the entire text returns its value as it is, so a list or map
        // survives. Mixed with other text, only its text is used.
        if (opensText && rest.empty()) return part;
        // A path such as "$target/Title" starts from the origin of the value that opens it.
        if (opensText) result.origin = part.origin;
        result.text += part.text;
    }
    result.text += rest;
    return result;
}

Data Parameters::Expand(const Data& value, Object* origin) const {
    if (value.IsText()) {
        Data result = ExpandText(value);
        // A value returned whole still bears the parameter's key, so the key of the place it fills
        // is put back.
        result.key = value.key;
        if (result.IsNothing()) result.source = value.source;
        Stamp(result, origin);
        return result;
    }
    Data result{.kind = value.kind, .key = value.key, .source = value.source, .origin = origin};
    result.items.reserve(value.items.size());
    for (const Data& item : value.items) result.items.push_back(Expand(item, origin));
    return result;
}

bool IsYes(const Data& value) {
    // The texts are compared exactly, so "0.0" counts as yes.
    return value.IsText() ? !value.text.empty() && value.text != "0" && value.text != "false" : !value.items.empty();
}

}  // namespace dovrask
