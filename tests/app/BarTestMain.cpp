// The bar's tests run inside the program's own application object, so that
// errors escaping handlers take the same road as in the program.
#include <gtest/gtest.h>

#include "app/WlApplication.h"

int main(int argc, char** argv) {
    // Widget tests run offscreen (also when ctest lists the tests).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    wl::WlApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
