# vb_add_test(name SOURCES a.cpp ... LIBS lib ... [ENV VAR=value ...])
# One Qt Test executable per test class, run on the offscreen platform.
function(vb_add_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS;ENV" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test vb_testsupport ${T_LIBS})
    # Tests may write file names and texts as plain literals.
    target_compile_options(${name} PRIVATE -UQT_NO_CAST_FROM_ASCII)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${VB_TEST_ENV};${T_ENV}"
        TIMEOUT 300)
endfunction()
