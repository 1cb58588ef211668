// One offscreen QGuiApplication for the whole run, for the test programs that link no widget (the
// estimate's, the command line's): fonts, painters and PDF writers, no window. They could not
// link if they needed one.
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    auto app = std::make_unique<QGuiApplication>(argc, argv);
    const int result = RUN_ALL_TESTS();
    app.reset();
    return result;
}
