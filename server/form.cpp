/*
 * Turns a URL-encoded body into ordered name and value pairs, and encodes text the other way. The
 * body is split while still escaped and each part decoded after, so an escaped "&" or "=" stays
 * data; one bad field rejects the whole form.
 */
#include "form.h"

namespace dovrask::server {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> Unescaped(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            plain += ' ';
        } else if (text[i] != '%') {
            plain += text[i];
        } else {
            // Both digits must be there: for "%4" alone, i + 2 equals the size and the text is
            // refused.
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = HexDigit(text[i + 1]), low = HexDigit(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            plain += static_cast<char>(high * 16 + low);
            i += 2;
        }
    }
    return plain;
}

}  // namespace

std::optional<Form> Form::Parse(std::string_view body) {
    Form form;
    for (size_t start = 0; start < body.size();) {
        size_t end = body.find('&', start);
        if (end == body.npos) end = body.size();
        const std::string_view field = body.substr(start, end - start);
        start = end + 1;
        // "a=1&&b=2" has two fields, and an empty body gives an empty form, not none.
        if (field.empty()) continue;
        const size_t equals = field.find('=');
        if (equals == field.npos) return std::nullopt;
        std::optional<std::string> name = Unescaped(field.substr(0, equals)),
                                   value = Unescaped(field.substr(equals + 1));
        // Names are compared once decoded, so "a" and "%61" clash. The position is noted before
        // the field is appended, while the size is still its index.
        if (!name || !value || name->empty() || !form.positions.try_emplace(*name, form.fields.size()).second)
            return std::nullopt;
        form.fields.emplace_back(std::move(*name), std::move(*value));
    }
    return form;
}

// The pointer is into the form's own fields, so it must not outlive them.
const std::string* Form::Find(std::string_view name) const {
    const auto found = positions.find(name);
    return found == positions.end() ? nullptr : &fields[found->second].second;
}

std::string UrlEncoded(std::string_view text) {
    std::string encoded;
    for (char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            encoded += c;
        } else {
            encoded += '%';
            // Where char is signed, a byte such as 0xE9 is negative and would index before the
            // digits without the cast.
            encoded += "0123456789ABCDEF"[static_cast<unsigned char>(c) >> 4];
            encoded += "0123456789ABCDEF"[static_cast<unsigned char>(c) & 15];
        }
    }
    return encoded;
}

}  // namespace dovrask::server
