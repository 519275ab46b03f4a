# Joins the files in FOLDER into OUTPUT. Each is headed by a comment with its name, for content-check's messages.
file(GLOB areas RELATIVE ${FOLDER} ${FOLDER}/*.txt)
file(WRITE ${OUTPUT} "")
foreach(area IN LISTS areas)
    file(READ ${FOLDER}/${area} lines)
    file(APPEND ${OUTPUT} "// ==> ${area}\n${lines}\n")
endforeach()
