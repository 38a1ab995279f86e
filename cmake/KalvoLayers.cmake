# Include roots per layer. A platform layer is included as "<layer>/<header>.h"; its include root is
# a folder in the build tree holding a single link, <layer> -> the layer's sources. A target
# therefore sees a layer's headers only when it links that layer, and a wrong-way include (the data
# layer including a widget header) fails to compile instead of slipping in.
set(KALVO_LAYER_ROOTS ${PROJECT_BINARY_DIR}/layers)

function(kalvo_layer_root out layer source_dir)
    set(root ${KALVO_LAYER_ROOTS}/${layer})
    file(MAKE_DIRECTORY ${root})
    # A link left by a checkout in another place points at stale sources: replace it.
    set(current "")
    if(IS_SYMLINK ${root}/${layer})
        file(READ_SYMLINK ${root}/${layer} current)
    endif()
    if(NOT current STREQUAL source_dir)
        file(REMOVE ${root}/${layer})
        file(CREATE_LINK ${source_dir} ${root}/${layer} SYMBOLIC)
    endif()
    set(${out} ${root} PARENT_SCOPE)
endfunction()

# kalvo_include_layer(<target> <PUBLIC|PRIVATE|INTERFACE> <layer> <source folder>)
function(kalvo_include_layer target scope layer source_dir)
    kalvo_layer_root(root ${layer} ${source_dir})
    target_include_directories(${target} ${scope} ${root})
endfunction()
