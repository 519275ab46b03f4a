# The asset pipeline. Sources under assets/ become standard files under <build>/assets/<kind>/, and a file's path
# below its kind, less the extension, is the key by which the game asks for it.

set(BAKED ${PROJECT_BINARY_DIR}/assets)
set(BAKED_FIXTURES ${PROJECT_BINARY_DIR}/test-assets)

# bake(OUTPUT files... DEPENDS files... COMMAND words... [COMMAND words...])
function(bake)
    cmake_parse_arguments(PARSE_ARGV 0 step "" "" "OUTPUT;DEPENDS;COMMAND")
    foreach(file IN LISTS step_OUTPUT)
        cmake_path(GET file PARENT_PATH folder)
        file(MAKE_DIRECTORY ${folder})
    endforeach()
    list(GET step_OUTPUT 0 first)
    cmake_path(RELATIVE_PATH first BASE_DIRECTORY ${PROJECT_BINARY_DIR})
    add_custom_command(${ARGN} COMMENT "Baking ${first}" VERBATIM)
    set_property(DIRECTORY APPEND PROPERTY BAKED_FILES ${step_OUTPUT})
    set_property(GLOBAL APPEND PROPERTY BAKED_FILES ${step_OUTPUT})
endfunction()

# The keys of the sources with one extension below a folder: "UI/Window" for <folder>/UI/Window.yaml.
function(asset_keys result folder extension)
    set(folder ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
    file(GLOB_RECURSE keys CONFIGURE_DEPENDS RELATIVE ${folder} ${folder}/*.${extension})
    list(TRANSFORM keys REPLACE "\\.${extension}$" "")
    set(${result} ${keys} PARENT_SCOPE)
endfunction()

function(bake_copy source output)
    bake(OUTPUT ${output} DEPENDS ${source} COMMAND cp ${source} ${output})
endfunction()

# Copies a kind of source that the game reads as it is written.
function(bake_as_written root kind extension)
    asset_keys(keys ${kind} ${extension})
    foreach(key IN LISTS keys)
        bake_copy(${CMAKE_CURRENT_SOURCE_DIR}/${kind}/${key}.${extension} ${root}/${kind}/${key}.${extension})
    endforeach()
endfunction()

# One target that builds whatever the calling directory has asked to bake.
function(add_bake_target name)
    get_property(files DIRECTORY PROPERTY BAKED_FILES)
    add_custom_target(${name} ALL DEPENDS ${files})
endfunction()

# The game finds resources by listing folders, so a file whose source is gone must go too.
function(remove_stale_baked_files)
    get_property(wanted GLOBAL PROPERTY BAKED_FILES)
    file(GLOB_RECURSE stale ${BAKED}/* ${BAKED_FIXTURES}/*)
    list(REMOVE_ITEM stale ${wanted})
    if(stale)
        file(REMOVE ${stale})
    endif()
endfunction()
