# vb_subsystem(name [DEPS lib ...] [UI_DEPS lib ...])
# The folder's *.cpp (without main.cpp) form the logic library vb_<name>,
# linking Qt Core and the DEPS only. Its widgets/ folder (*.cpp, *.ui) forms
# the widget library vb_<name>_ui, linking its own logic library, the shared
# controls and the UI_DEPS: the widget libraries of the layers below whose
# widgets it uses. A header of a layer above would not link.
function(vb_subsystem name)
    cmake_parse_arguments(S "" "" "DEPS;UI_DEPS" ${ARGN})
    file(GLOB logic CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    list(FILTER logic EXCLUDE REGEX "/main\\.cpp$")
    if(logic)
        add_library(vb_${name} STATIC ${logic})
        target_include_directories(vb_${name} PUBLIC ${CMAKE_SOURCE_DIR})
        target_link_libraries(vb_${name} PUBLIC Qt6::Core ${S_DEPS})
    endif()
    file(GLOB widgets CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/widgets/*.cpp
         ${CMAKE_CURRENT_SOURCE_DIR}/widgets/*.ui)
    if(widgets)
        add_library(vb_${name}_ui STATIC ${widgets})
        target_include_directories(vb_${name}_ui PUBLIC ${CMAKE_SOURCE_DIR})
        target_link_libraries(vb_${name}_ui PUBLIC vb_controls ${S_UI_DEPS} Qt6::Widgets)
        if(logic)
            target_link_libraries(vb_${name}_ui PUBLIC vb_${name})
        endif()
    endif()
endfunction()

# vb_subsystem_tests(name LIBS lib ...)
# Every tst_*.cpp of the folder is one test linking the LIBS; tst_ui_*.cpp
# ones link the folder's widget library as well.
function(vb_subsystem_tests name)
    cmake_parse_arguments(S "" "" "LIBS" ${ARGN})
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
    foreach(src ${tests})
        get_filename_component(base ${src} NAME_WE)
        if(base MATCHES "^tst_ui_")
            vb_add_test(${name}_${base} SOURCES ${src} LIBS vb_${name}_ui ${S_LIBS})
        else()
            vb_add_test(${name}_${base} SOURCES ${src} LIBS ${S_LIBS})
        endif()
    endforeach()
endfunction()
