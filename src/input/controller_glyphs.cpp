/*
 * Turns a gamepad element into one character of a glyph font: the family picks the font, and the
 * element's number is the index into that font's string for buttons or for axes. What is not on a
 * gamepad, or has no font to be found, gives nullopt, and GetElementText then shows the element's
 * name.
 */
#include "input/controller_glyphs.h"

#include "engine/text/font.h"

namespace dovrask {
namespace {

/// The characters, in the order of `ePadButton` and of `ePadAxis`.
struct DeviceGlyph {
    std::string_view fontPath;
    std::string_view buttons;
    std::string_view axes;
};

constexpr DeviceGlyph kXbox{"INPUT/GlyphFonts/Xbox One", "wryinmlgxfzsopa", "hhccjv"};
constexpr DeviceGlyph kSony{"INPUT/GlyphFonts/Play Station 4", "rwyickjhxflsopa", "mmbbgz"};
constexpr DeviceGlyph kSwitch{"INPUT/GlyphFonts/NintendoSwitch", "BAYXMHPqeTUIKJL", "qqeeVG"};

}  // namespace

std::optional<ControlText> ControllerGlyphs::GetGlyph(const Element& element, ePadFamily family) {
    if (element.Device() != eDevice::gamepad) return std::nullopt;
    const DeviceGlyph& device = family == ePadFamily::playStation ? kSony
                                : family == ePadFamily::nintendo  ? kSwitch
                                                                  : kXbox;
    FontPtr font = Font::Find(device.fontPath);
    if (!font) return std::nullopt;
    // The half plays no part, so both directions of an axis give the same character.
    const std::string_view glyphs = element.kind == eElement::axis ? device.axes : device.buttons;
    return ControlText{std::string(1, glyphs[element.number]), std::move(font)};
}

}  // namespace dovrask
