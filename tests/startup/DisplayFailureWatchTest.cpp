// DisplayFailureWatchTest.cpp: Qt giving up on a display that does not open becomes a sentence and status 1;
// every other message keeps its way.
#include "platform/x11/DisplayFailureWatch.h"

#include <QString>
#include <QtGlobal>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace mastline {
namespace {

void SayOnStderr(const std::string& sentence)
{
    std::fprintf(stderr, "said: %s\n", sentence.c_str());
}

TEST(DisplayFailureWatchDeathTest, QtGivingUpOnADisplayThatDoesNotAnswerIsTheSentenceAndStatusOne)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const DisplayFailureWatch watch({"", ":4093", ""}, SayOnStderr);
            qWarning("could not connect to display");
            qFatal("no Qt platform plugin could be initialized");
        },
        ::testing::ExitedWithCode(1), "^said: The X display \":4093\" cannot be opened: no X server answers");
}

// A display that opens, or a platform that needs none: the failure is not the display's, and Qt's own
// messages and abort stand.
TEST(DisplayFailureWatchDeathTest, AnyOtherFatalMessageGoesOnToQtsAbortAfterTheHeldMessages)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const DisplayFailureWatch watch({"offscreen", "", ""}, SayOnStderr);
            qWarning("first, held back");
            qFatal("then the fatal one");
        },
        ::testing::KilledBySignal(SIGABRT), "first, held back\n(.|\n)*then the fatal one");
}

std::vector<QString>& Captured()
{
    static std::vector<QString> messages;
    return messages;
}

void Capture(QtMsgType, const QMessageLogContext&, const QString& text)
{
    Captured().push_back(text);
}

TEST(DisplayFailureWatchTest, MessagesOfTheWatchedSpanReachTheFormerHandlerInOrderWhenItEnds)
{
    Captured().clear();
    const QtMessageHandler before = qInstallMessageHandler(Capture);
    {
        const DisplayFailureWatch watch({"", ":4093", ""}, SayOnStderr);
        qWarning("one");
        qInfo("two");
        EXPECT_TRUE(Captured().empty()) << "passed on while Qt was still starting";
    }
    qWarning("three");
    qInstallMessageHandler(before);
    EXPECT_EQ(Captured(), (std::vector<QString> {"one", "two", "three"}));
}

} // namespace
} // namespace mastline
