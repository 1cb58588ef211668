// One offscreen QGuiApplication for the whole run, for the test programs that link no widget (the
// online services', the estimate's, the command line's, the data files'): fonts, painters, PDF
// writers and the network, no window. They could not link if they needed one. Each test starts
// without saved settings.
#include "common/fresh_configuration.h"

#include <QGuiApplication>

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
    auto app = std::make_unique<QGuiApplication>(argc, argv);
    const int result = RUN_ALL_TESTS();
    app.reset();
    return result;
}
