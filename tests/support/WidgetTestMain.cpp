// WidgetTestMain.cpp: the one start-up of every widget-test program: a QApplication on the offscreen
// platform, whose screen is 1024 x 768 at 96 dots per inch (15 twips per pixel), then the tests, each held
// to leave the application as it found it.
#include "tests/support/ApplicationState.h"

#include <QApplication>
#include <QByteArray>
#include <gtest/gtest.h>

namespace {

// All the tests of a program share one application, so a button left held or a window left open changes
// the outcome of whichever test runs next. This fails the test that left it, where the fault is.
class LeftStateCheck : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        m_before = mastline::testing::ApplicationState::Now();
    }
    // Runs after the fixture is destroyed, and before the test's outcome is printed. The windows that the
    // test's forms gave up are deleted here, as its own event loop would have done, so that their
    // destructors run, and fail, within the test that made them rather than in the next one's first wait.
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto after = mastline::testing::ApplicationState::Now();
        for (const std::string& sentence : mastline::testing::WhatWasLeft(m_before, after))
            ADD_FAILURE() << "The test did not leave the application as it found it. " << sentence;
    }

    mastline::testing::ApplicationState m_before;
};

} // namespace

int main(int argc, char** argv)
{
    // The test list is read at build time without the test's environment, and no display may exist then.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + MASTLINE_TEST_SCREEN_CONFIG);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new LeftStateCheck);
    return RUN_ALL_TESTS();
}
