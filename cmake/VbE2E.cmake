# Whole-program tests each run in a desktop of their own
# (tests/support/desktop-session.sh): an X server on a display number it
# picks itself, a private session bus and a temporary home. They share
# nothing, so they run side by side, also with the suites of other checkouts
# on the same machine.
find_program(VB_XVFB Xvfb)
find_program(VB_XAUTH xauth)
find_program(VB_DBUS_DAEMON dbus-daemon)
find_program(VB_XDOTOOL xdotool)
if(VB_XVFB AND VB_XAUTH AND VB_DBUS_DAEMON AND VB_XDOTOOL)
    set(VB_DESKTOP_FOUND TRUE)
else()
    set(VB_DESKTOP_FOUND FALSE)
endif()
set(VB_DESKTOP_SESSION ${CMAKE_SOURCE_DIR}/tests/support/desktop-session.sh)

# vb_add_e2e_test(name COMMAND cmd args... [ENV VAR=value ...] [TIMEOUT s])
# Labelled e2e: `ctest -L e2e` runs the whole-program tests alone.
function(vb_add_e2e_test name)
    cmake_parse_arguments(E "" "TIMEOUT" "COMMAND;ENV" ${ARGN})
    if(NOT E_TIMEOUT)
        set(E_TIMEOUT 240)
    endif()
    add_test(NAME ${name} COMMAND sh ${VB_DESKTOP_SESSION} ${E_COMMAND})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "XDOTOOL=${VB_XDOTOOL};${VB_TEST_ENV};${E_ENV}"
        TIMEOUT ${E_TIMEOUT}
        LABELS e2e)
endfunction()
