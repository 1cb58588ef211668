# The command-line estimates and the report and CSV export: their test program.
# SOFFIORA_APP_LIBRARY names the library that holds the window, the commands and the export.
if(SOFFIORA_TESTS)
    add_executable(test_commands
        tests/commands/estimate_command_test.cpp
        tests/commands/estimate_window_test.cpp
        tests/commands/command_line_test.cpp
        tests/commands/report_export_test.cpp
        tests/common/qt_test_main.cpp
        tests/commands/qt_print.h
        tests/commands/shipped_table.h
        tests/common/test_support.h)
    target_include_directories(test_commands PRIVATE tests)
    target_link_libraries(test_commands PRIVATE ${SOFFIORA_APP_LIBRARY} Qt6::Test GTest::gtest)
    # The tests run the built program itself, as a user would, without a display.
    target_compile_definitions(test_commands PRIVATE ${TEST_DEFINES}
                               SOFFIORA_EXECUTABLE="$<TARGET_FILE:soffiora>")
    soffiora_qt_defaults(test_commands)
    add_dependencies(test_commands soffiora soffiora_data)
    gtest_discover_tests(test_commands DISCOVERY_MODE PRE_TEST
                         PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endif()
