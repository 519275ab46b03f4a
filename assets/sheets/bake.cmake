# A sheet is one drawing with many pictures that share their parts. Each group that begins a line at the first level,
# as `  <g id="Name"`, becomes the texture <the sheet's key>/Name; the others are hidden while it is drawn.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

asset_keys(sheets sheets svg)
foreach(key IN LISTS sheets)
    set(source ${CMAKE_CURRENT_LIST_DIR}/${key}.svg)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    file(READ ${source} drawing)
    string(REGEX MATCHALL "\n  <g id=\"[A-Za-z0-9_]+" pictures "${drawing}")
    list(TRANSFORM pictures REPLACE ".*\"" "")
    foreach(picture IN LISTS pictures)
        set(style ${PROJECT_BINARY_DIR}/sheet-styles/${picture}.css)
        file(CONFIGURE OUTPUT ${style} CONTENT "svg > g { display: none } svg > #${picture} { display: inline }")
        set(texture ${BAKED}/textures/${key}/${picture}.png)
        bake(OUTPUT ${texture} DEPENDS ${source} ${CMAKE_CURRENT_LIST_DIR}/Glyphs.svg
             COMMAND ${RSVG_CONVERT} --stylesheet ${style} --output ${texture} ${source})
    endforeach()
endforeach()
