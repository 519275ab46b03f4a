/*
 * Writes a paint scheme as comma-separated text and reads it back. Both directions keep one order:
 * the two patterns, the counted decals, then the counted colours as hex. A change to one side must
 * be made to the other, or saved schemes no longer load.
 */
#include "records/plane_color_setup.h"

#include "foundation/storage/record_fields.h"

namespace dovrask {
namespace {

int HexToInt(char digit) {
    const size_t value = std::string_view("0123456789ABCDEF").find(digit);
    return value == std::string_view::npos ? 0 : static_cast<int>(value);
}

}  // namespace

std::optional<PlaneColorSetup> PlaneColorSetup::Parse(std::string_view text) {
    FieldReader fields(text, ',');
    // Braces evaluate their items from left to right, so `texAid` surely gets the first number.
    // Parentheses would not promise that.
    PlaneColorSetup setup{fields.Number(), fields.Number()};
    for (int n = fields.Count(); n > 0; --n) setup.decals.push_back(fields.Number());
    for (int n = fields.Count(); n > 0; --n) {
        const std::optional<Color> color = Hex2RGBA(fields.Text());
        if (!color) return std::nullopt;
        setup.colors.push_back(*color);
    }
    return fields.IfSound(setup);
}

std::string PlaneColorSetup::GetSaveString() const {
    FieldWriter fields(',');
    fields.Add(texAid, texBid).AddCounted(decals).Add(colors.size());
    for (const Color& color : colors) fields.Add(RGBA2Hex(color));
    return fields.Text();
}

void PlaneColorSetup::CopyFrom(const PlaneColorSetup& source) {
    *this = source;
    decals.resize(kDecalSlots);
}

std::string PlaneColorSetup::RGBA2Hex(const Color& color) {
    // The fraction is cut, not rounded: 0.5 becomes 127, "7F", and is read back as about 0.498.
    const auto byte = [](float channel) { return static_cast<int>(Clamp01(channel) * 255); };
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", byte(color.r), byte(color.g), byte(color.b), byte(color.a));
}

std::optional<Color> PlaneColorSetup::Hex2RGBA(std::string_view hex) {
    if (hex.size() < 8) return std::nullopt;
    const auto channel = [hex](int at) {
        return static_cast<float>(16 * HexToInt(hex[at]) + HexToInt(hex[at + 1])) / 255;
    };
    return Color{channel(0), channel(2), channel(4), channel(6)};
}

}  // namespace dovrask
