find_program(RSVG_CONVERT rsvg-convert REQUIRED)

asset_keys(drawings drawings svg)
foreach(key IN LISTS drawings)
    set(source ${CMAKE_CURRENT_LIST_DIR}/${key}.svg)
    set(texture ${BAKED}/textures/${key}.png)
    bake(OUTPUT ${texture} DEPENDS ${source} COMMAND ${RSVG_CONVERT} --output ${texture} ${source})
endforeach()
