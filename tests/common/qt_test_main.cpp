// One offscreen QApplication for the whole run, made before any test and deleted at the end;
// each test starts without saved settings.
#include "common/fresh_configuration.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Italian, the program's own language, whatever the machine's: the system's language, as
    // this program and every program it starts read it, is the first of LANGUAGE's list. A test
    // that checks English asks for it (apply_language, --lang en).
    qputenv("LANGUAGE", "it");
    ::testing::InitGoogleTest(&argc, argv);
    const auto configuration = soffiora::test::use_fresh_configuration();
    auto app = std::make_unique<QApplication>(argc, argv);
    const int result = RUN_ALL_TESTS();
    app.reset();
    return result;
}
