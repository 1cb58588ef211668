# The command line, the estimate commands and the report and CSV writers: their test program. It
# links the commands library and what that stands on, never a widget: were anything of the
# command line to need a window, this program would not link.
if(SOFFIORA_TESTS)
    add_executable(test_commands
        tests/commands/command_line_parse_test.cpp
        tests/commands/command_line_test.cpp
        tests/commands/estimate_command_test.cpp
        tests/commands/installation_test.cpp
        tests/commands/report_export_test.cpp
        tests/common/gui_test_main.cpp
        tests/commands/qt_print.h
        tests/commands/shipped_table.h
        tests/common/pdf_reading.h
        tests/common/table_cases.h
        tests/common/test_support.h)
    target_include_directories(test_commands PRIVATE tests)
    target_link_libraries(test_commands PRIVATE soffiora_commands GTest::gtest)
    # The tests run the built program itself, as a user would, without a display.
    target_compile_definitions(test_commands PRIVATE ${TEST_DEFINES}
                               SOFFIORA_EXECUTABLE="$<TARGET_FILE:soffiora>")
    soffiora_qt_defaults(test_commands)
    add_dependencies(test_commands soffiora soffiora_data)
    gtest_discover_tests(test_commands DISCOVERY_MODE PRE_TEST
                         PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    set(linked "")
    soffiora_links_of(test_commands linked)
    if(Qt6::Widgets IN_LIST linked OR Qt::Widgets IN_LIST linked)
        message(FATAL_ERROR "test_commands links Qt Widgets")
    endif()
endif()
