# A language is a folder with one file for each area of the game. The game reads them as one text.
file(GLOB languages CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/[A-Z][A-Z])
foreach(code IN LISTS languages)
    set(folder ${CMAKE_CURRENT_LIST_DIR}/${code})
    set(join ${CMAKE_CURRENT_LIST_DIR}/join.cmake)
    set(text ${BAKED}/texts/Localization/loc${code}.txt)
    file(GLOB areas CONFIGURE_DEPENDS ${folder}/*.txt)
    bake(OUTPUT ${text} DEPENDS ${areas} ${folder} ${join}
         COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder} -DOUTPUT=${text} -P ${join})
endforeach()
