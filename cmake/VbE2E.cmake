# Whole-program tests run on a virtual X server of their own.
#
# VB_XSERVER_NUM is the first display number `xvfb-run -a` tries. Checkouts
# whose suites run at the same time on one machine give each a base of its
# own (cmake -DVB_XSERVER_NUM=120), since two `xvfb-run -a` started at once
# can otherwise pick the same display. Within one suite the tests take turns
# on the display (RESOURCE_LOCK xdisplay).
set(VB_XSERVER_NUM 99 CACHE STRING "first X display number tried by the whole-program tests")
find_program(VB_XVFB_RUN xvfb-run)
find_program(VB_XDOTOOL xdotool)
set(VB_XVFB_COMMAND ${VB_XVFB_RUN} -a -n ${VB_XSERVER_NUM} -s "-screen 0 1024x768x24")

# vb_add_e2e_test(name COMMAND cmd args... [ENV VAR=value ...] [TIMEOUT s] [NO_XVFB])
# The command runs under xvfb-run unless NO_XVFB is given (a script that starts
# its own X server reads VB_XSERVER_NUM from its environment).
function(vb_add_e2e_test name)
    cmake_parse_arguments(E "NO_XVFB" "TIMEOUT" "COMMAND;ENV" ${ARGN})
    if(NOT E_TIMEOUT)
        set(E_TIMEOUT 240)
    endif()
    if(E_NO_XVFB)
        add_test(NAME ${name} COMMAND ${E_COMMAND})
    else()
        add_test(NAME ${name} COMMAND ${VB_XVFB_COMMAND} ${E_COMMAND})
    endif()
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "VB_XSERVER_NUM=${VB_XSERVER_NUM};XDOTOOL=${VB_XDOTOOL};${VB_TEST_ENV};${E_ENV}"
        TIMEOUT ${E_TIMEOUT}
        RESOURCE_LOCK xdisplay)
endfunction()
