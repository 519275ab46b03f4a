# Fonts come from the system's packages.
function(bake_font key file)
    file(GLOB_RECURSE found /usr/share/fonts/${file} /usr/local/share/fonts/${file})
    if(NOT found)
        message(FATAL_ERROR "The font ${file} is not installed; see scripts/packages.txt.")
    endif()
    list(GET found 0 source)
    cmake_path(GET source EXTENSION LAST_ONLY extension)
    bake_copy(${source} ${BAKED}/fonts/${key}${extension})
endfunction()

bake_font(Text RobotoCondensed-Regular.ttf)
bake_font(Bold RobotoCondensed-Bold.ttf)
bake_font(Title LeagueSpartan-Bold.otf)
bake_font(Fallback DejaVuSans.ttf)

# The gamepads' glyph fonts are made here.
find_program(FONTFORGE fontforge REQUIRED)
file(GLOB_RECURSE signs /usr/share/fonts/DejaVuSans-Bold.ttf /usr/local/share/fonts/DejaVuSans-Bold.ttf)
list(GET signs 0 signs)
foreach(name "Xbox One" "Play Station 4" "NintendoSwitch")
    set(font "${BAKED}/fonts/INPUT/GlyphFonts/${name}.ttf")
    bake(OUTPUT ${font} DEPENDS ${CMAKE_CURRENT_LIST_DIR}/glyphs.sh ${CMAKE_CURRENT_LIST_DIR}/glyphs.txt
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/glyphs.sh ${name} ${signs} ${font})
endforeach()
