// One offscreen QApplication for the whole run, made before any test and deleted at the end.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    auto app = std::make_unique<QApplication>(argc, argv);
    const int result = RUN_ALL_TESTS();
    app.reset();
    return result;
}
