#!/bin/bash
# Makes one font of glyphs.txt from the signs of another font: glyphs.sh NAME SIGNS.ttf OUTPUT.ttf
set -euo pipefail
export LC_ALL=C.UTF-8
read -ra entries <<< "$(sed -n "s/^$1: //p" "$(dirname "$0")/glyphs.txt")"

# Glyphs are put together in the private range, since their letters are needed as signs until the end.
disc=0xE000
code() { printf '%d' "'$1"; }
measure='box = GlyphInfo("BBox"); Move(-(box[0] + box[2]) / 2, -(box[1] + box[3]) / 2); w = box[2] - box[0]; h = box[3] - box[1]'

script() {
    echo 'Open($1); Reencode("unicode"); SelectAll(); UnlinkReference(); ClearInstrs()'
    echo "Select(0x25CF); Copy(); Select($disc); Paste(); $measure; Scale(210000.0 / w, 0, 0)"
    for entry in "${entries[@]}"; do
        slot=$((disc + $(code "$entry")))
        echo "Select($slot); Clear(); pen = 0"
        for ((i = 2; i < ${#entry}; ++i)); do
            echo "Select($(code "${entry:i:1}")); step = GlyphInfo(\"Width\"); Copy(); Select($slot); PasteWithOffset(pen, 0); pen += step"
        done
        # Outlined shapes are too fine to be seen at a small size.
        if [[ ○□△ == *"${entry:2}"* ]]; then
            echo 'Copy(); PasteWithOffset(110, 0); PasteWithOffset(0, 110); PasteWithOffset(110, 110); RemoveOverlap()'
        fi
        echo "$measure; fit = 150000.0 / w; if (fit * h > 112000); fit = 112000.0 / h; endif; if (fit > 95); fit = 95.0; endif"
        echo "Scale(fit, 0, 0); Select($disc); Copy(); Select($slot); PasteInto(); Move(1150, 746); SetWidth(2300)"
        echo "CorrectDirection(); RoundToInt()"
    done
    for entry in "${entries[@]}"; do
        echo "Select($((disc + $(code "$entry")))); Copy(); Select($(code "$entry")); Paste()"
    done
    echo 'Select(65, 122); SelectInvert(); DetachAndRemoveGlyphs(); SetFontNames("PadGlyphs", "Pad Glyphs", "Pad Glyphs"); Generate($2)'
}

if ! log=$(fontforge -quiet -lang=ff -c "$(script)" "$2" "$3" 2>&1); then
    echo "$log" >&2
    exit 1
fi
