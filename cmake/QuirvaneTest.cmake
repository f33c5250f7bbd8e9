# add_qt_test(<name> SOURCES <files...> [LIBS <targets...>] [LABEL core|gui])
# One Qt Test executable per area, run headless with the Italian locale. Tests that remember choices point
# XDG_CONFIG_HOME at a folder of their own (a global one made the PulseAudio client of the camera tests crash
# LeakSanitizer's tracer at exit).
function(add_qt_test name)
    cmake_parse_arguments(ARG "" "LABEL" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_LABEL)
        set(ARG_LABEL core)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE quirvane_test_support ${ARG_LIBS} Qt6::Test)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        LABELS ${ARG_LABEL}
        TIMEOUT 600
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=it_IT.UTF-8;QT_LOGGING_RULES=qt.qpa.*=false")
    if(QUIRVANE_SANITIZE)
        set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT ${QUIRVANE_SANITIZER_ENVIRONMENT})
    endif()
endfunction()

# Any sanitizer finding fails the test; child processes started by a test inherit the same settings.
# Leaks are detected; the suppressions cover only leaks inside system libraries that the program cannot free.
set(QUIRVANE_SANITIZER_ENVIRONMENT
    "ASAN_OPTIONS=halt_on_error=1:abort_on_error=0:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1"
    "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1"
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/sanitizer/lsan.supp:print_suppressions=0")
