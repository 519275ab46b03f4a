# Tunes in ABC notation, played on a General MIDI sound font. Their keys are those of sounds.
find_program(ABC2MIDI abc2midi REQUIRED)
find_program(FLUIDSYNTH fluidsynth REQUIRED)
find_program(SOX sox REQUIRED)
find_file(SOUND_FONT TimGM6mb.sf2 PATHS /usr/share/sounds/sf2 /usr/share/soundfonts REQUIRED)

file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/.music)
asset_keys(tunes music abc)
foreach(key IN LISTS tunes)
    set(source ${CMAKE_CURRENT_LIST_DIR}/${key}.abc)
    string(MAKE_C_IDENTIFIER ${key} name)
    set(scratch ${CMAKE_CURRENT_BINARY_DIR}/.music/${name})
    bake(OUTPUT ${BAKED}/sounds/${key}.ogg DEPENDS ${source}
         COMMAND ${ABC2MIDI} ${source} -silent -o ${scratch}.mid
         COMMAND ${FLUIDSYNTH} -qni -g 0.4 -r 32000 -o synth.reverb.room-size=0.75 -o synth.reverb.level=0.8
                 -F ${scratch}.wav ${SOUND_FONT} ${scratch}.mid
         COMMAND ${SOX} -V1 ${scratch}.wav -C 3 ${BAKED}/sounds/${key}.ogg norm -2
                 reverse silence 1 0.05 0.3% fade t 0.5 reverse
         COMMAND rm ${scratch}.mid ${scratch}.wav)
endforeach()
