find_program(SOX sox REQUIRED)

asset_keys(recipes sounds sox)
foreach(key IN LISTS recipes)
    set(source ${CMAKE_CURRENT_LIST_DIR}/${key}.sox)
    set(clip ${BAKED}/sounds/${key}.ogg)
    bake(OUTPUT ${clip} DEPENDS ${source} ${CMAKE_CURRENT_LIST_DIR}/mix.sh
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/mix.sh ${source} ${clip})
endforeach()
