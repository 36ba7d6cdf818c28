# The include check: every file of a library or program includes only
# headers of that library or of libraries it links, so that the link lines
# are the one statement of the layers and a header from above is caught
# even where nothing of it would fail to link (inline code, templates).
#
# vb_layer_check() runs once every target exists. It writes, for each of
# the programs' libraries and programs, the folders and files it owns and
# the libraries it links, and registers the test "layers" that scans them.

# The targets made in dir and in the folders below it, tests and
# benchmarks left out.
function(vb_layer_targets dir out)
    get_property(found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub ${subdirs})
        if(NOT sub MATCHES "^${CMAKE_SOURCE_DIR}/(tests|bench)(/|$)")
            vb_layer_targets(${sub} more)
            list(APPEND found ${more})
        endif()
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# Every library of the programs that target links, directly or through
# others.
function(vb_layer_links target out)
    set(seen)
    set(todo ${target})
    while(todo)
        list(POP_FRONT todo t)
        get_target_property(direct ${t} LINK_LIBRARIES)
        get_target_property(iface ${t} INTERFACE_LINK_LIBRARIES)
        foreach(lib ${direct} ${iface})
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
            if(lib MATCHES "^vb_" AND TARGET ${lib} AND NOT lib IN_LIST seen)
                list(APPEND seen ${lib})
                list(APPEND todo ${lib})
            endif()
        endforeach()
    endwhile()
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(vb_layer_check)
    vb_layer_targets(${CMAKE_SOURCE_DIR} targets)
    set(manifest "${CMAKE_BINARY_DIR}/layers-manifest.cmake")
    set(text "set(VB_LAYER_TARGETS)\n")
    foreach(t ${targets})
        get_target_property(type ${t} TYPE)
        if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$" OR NOT t MATCHES "^vb_|^vellbook$")
            continue()
        endif()
        get_target_property(sources ${t} SOURCES)
        get_target_property(dir ${t} SOURCE_DIR)
        set(files)
        set(folders)
        foreach(src ${sources})
            if(NOT IS_ABSOLUTE ${src})
                set(src ${dir}/${src})
            endif()
            if(src MATCHES "\\.(cpp|h)$" AND src MATCHES "^${CMAKE_SOURCE_DIR}/")
                file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${src})
                list(APPEND files ${rel})
                get_filename_component(folder ${rel} DIRECTORY)
                list(APPEND folders ${folder})
            endif()
        endforeach()
        list(REMOVE_DUPLICATES folders)
        vb_layer_links(${t} links)
        string(APPEND text "list(APPEND VB_LAYER_TARGETS ${t})\n"
                           "set(VB_LAYER_${t}_TYPE ${type})\n"
                           "set(VB_LAYER_${t}_FILES ${files})\n"
                           "set(VB_LAYER_${t}_FOLDERS ${folders})\n"
                           "set(VB_LAYER_${t}_LINKS ${links})\n")
    endforeach()
    file(WRITE ${manifest} "${text}")
    add_test(NAME layers
             COMMAND ${CMAKE_COMMAND} -DMANIFEST=${manifest} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
                     -P ${CMAKE_SOURCE_DIR}/cmake/VbLayerCheck.cmake)
endfunction()
