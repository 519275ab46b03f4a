set(library ${CMAKE_CURRENT_LIST_DIR}/library.yaml)

# A plane may be like any other, and its icon wears its nation's livery.
file(GLOB plane_inputs CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_LIST_DIR}/Aircraft/*.yaml ${CMAKE_CURRENT_SOURCE_DIR}/templates/COLOR_PLANE/*.yaml)
asset_keys(paint drawings/PLANE_TEXTURES svg)
list(TRANSFORM paint REPLACE ".+" "${BAKED}/textures/PLANE_TEXTURES/\\0.png")
list(APPEND plane_inputs ${paint} ${BAKED}/textures/Aircraft/Zones.png ${BAKED}/textures/Aircraft/Panels.png)

asset_keys(models models yaml)
list(REMOVE_ITEM models library)
foreach(key IN LISTS models)
    set(source ${CMAKE_CURRENT_LIST_DIR}/${key}.yaml)
    set(model ${BAKED}/models/${key}.glb)
    if(key MATCHES "^Aircraft/(.+)")
        set(id ${CMAKE_MATCH_1})
        bake(OUTPUT ${model} ${BAKED}/templates/PLANES/${id}.yaml ${BAKED}/templates/Aircraft/Airframes/${id}.yaml
                    ${BAKED}/textures/Aircraft/Icons/${id}.png ${BAKED}/textures/Aircraft/Shadows/${id}.png
             DEPENDS bake ${library} ${plane_inputs}
             COMMAND bake plane ${CMAKE_CURRENT_SOURCE_DIR} ${source} ${BAKED})
    else()
        bake(OUTPUT ${model} DEPENDS bake ${library} ${source} COMMAND bake model ${library} ${source} ${model})
    endif()
endforeach()
