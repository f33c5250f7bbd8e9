# add_qt_test(<name> SOURCES <files...> [LIBS <targets...>] [LABEL core|gui])
# One Qt Test executable per area, run headless with the Italian locale.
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
endfunction()
