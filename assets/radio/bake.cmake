# Radio clips are spoken from their English subtitles. A comment such as "// Misc/, voice rms" gives the folder and
# the speaker of the lines below it.
find_program(FLITE flite REQUIRED)

function(bake_radio_lines script)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${script})
    set(speak ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/speak.sh)
    file(STRINGS ${script} lines ENCODING UTF-8)
    foreach(line IN LISTS lines)
        if(line MATCHES "^// ([A-Za-z]+)/, voice ([a-z]+)")
            set(folder ${CMAKE_MATCH_1})
            set(voice ${CMAKE_MATCH_2})
        elseif(line MATCHES "^t_([^=]+)=(.+)")
            set(clip ${BAKED}/sounds/RADIO/EN/${folder}/${CMAKE_MATCH_1}.ogg)
            bake(OUTPUT ${clip} DEPENDS ${speak} COMMAND bash ${speak} ${voice} "${CMAKE_MATCH_2}" ${clip})
        endif()
    endforeach()
endfunction()

bake_radio_lines(${CMAKE_CURRENT_SOURCE_DIR}/languages/EN/radio.txt)
bake_radio_lines(${CMAKE_CURRENT_LIST_DIR}/reports.txt)
