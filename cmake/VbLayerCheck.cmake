# cmake -DMANIFEST=layers-manifest.cmake -DSOURCE_DIR=<checkout> -P VbLayerCheck.cmake
# Fails, naming each one, for every #include "folder/file.h" in a file of a
# library or program whose folder belongs to a library it neither is nor
# links. A library owns the folders of its sources, with their headers; a
# program owns only its own files. Folders of no library (the artwork kit
# that resources/ shares with its generators) may be included from anywhere.

cmake_minimum_required(VERSION 3.25)
include(${MANIFEST})

# Which library owns each folder.
foreach(t ${VB_LAYER_TARGETS})
    if(VB_LAYER_${t}_TYPE STREQUAL "STATIC_LIBRARY")
        foreach(folder ${VB_LAYER_${t}_FOLDERS})
            string(MAKE_C_IDENTIFIER "${folder}" key)
            set(owner_${key} ${t})
        endforeach()
    endif()
endforeach()

set(faults)
set(scanned 0)
foreach(t ${VB_LAYER_TARGETS})
    set(files ${VB_LAYER_${t}_FILES})
    if(VB_LAYER_${t}_TYPE STREQUAL "STATIC_LIBRARY")
        foreach(folder ${VB_LAYER_${t}_FOLDERS})
            file(GLOB headers RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h)
            list(APPEND files ${headers})
        endforeach()
        list(REMOVE_DUPLICATES files)
    endif()
    foreach(f ${files})
        math(EXPR scanned "${scanned} + 1")
        file(STRINGS ${SOURCE_DIR}/${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+/[^\"]+\"")
        foreach(line ${lines})
            string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" header "${line}")
            get_filename_component(folder ${header} DIRECTORY)
            string(MAKE_C_IDENTIFIER "${folder}" key)
            set(owner ${owner_${key}})
            if(owner AND NOT owner STREQUAL t AND NOT owner IN_LIST VB_LAYER_${t}_LINKS)
                list(APPEND faults "${f} includes ${header} of ${owner}, which ${t} does not link")
            endif()
        endforeach()
    endforeach()
endforeach()

if(scanned EQUAL 0)
    message(FATAL_ERROR "no files to check: ${MANIFEST} names none")
endif()
if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "includes from a layer above:\n  ${text}")
endif()
message(STATUS "${scanned} files include only what their libraries link")
