// WidgetTestMain.cpp: the one start-up of every widget-test program: a QApplication on the offscreen
// platform, whose screen is 1024 x 768 at 96 dots per inch (15 twips per pixel), then the tests.
#include <QApplication>
#include <QByteArray>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // The test list is read at build time without the test's environment, and no display may exist then.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + MASTLINE_TEST_SCREEN_CONFIG);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
