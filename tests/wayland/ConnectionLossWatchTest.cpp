// ConnectionLossWatchTest.cpp: the line Qt writes when the compositor goes away becomes the bar's sentence;
// every other message goes where it went before.
#include "platform/wayland/ConnectionLossWatch.h"

#include <QCoreApplication>
#include <QtGlobal>
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace mastline {
namespace {

std::vector<QString> g_passedOn;

void Record(QtMsgType, const QMessageLogContext&, const QString& text)
{
    g_passedOn.push_back(text);
}

TEST(ConnectionLossWatch, KnowsQtsLinesForABrokenConnection)
{
    EXPECT_TRUE(IsConnectionLoss("The Wayland connection broke. Did the Wayland compositor die?"));
    EXPECT_TRUE(IsConnectionLoss("The Wayland connection experienced a fatal error: Protocol error"));
    EXPECT_FALSE(IsConnectionLoss("Wayland does not support QWindow::requestActivate()"));
    EXPECT_FALSE(IsConnectionLoss("qt.qpa.wayland: Creating a fake screen in order for Qt not to crash"));
    EXPECT_FALSE(IsConnectionLoss(""));
}

TEST(ConnectionLossWatch, TurnsTheLossIntoTheSentenceAndPassesOnTheRest)
{
    g_passedOn.clear();
    qInstallMessageHandler(Record);
    std::vector<std::string> ended;
    {
        const ConnectionLossWatch watch("wayland-7", [&ended](const std::string& s) { ended.push_back(s); });
        qWarning("Some other warning");
        qWarning("The Wayland connection broke. Did the Wayland compositor die?");
        qCritical("The Wayland connection experienced a fatal error: Broken pipe");
    }
    qWarning("After the watch");
    EXPECT_EQ(qInstallMessageHandler(nullptr), Record) << "the watch did not restore the handler it found";

    ASSERT_EQ(ended.size(), 1U) << "the loss is told once, however many lines Qt writes about it";
    EXPECT_EQ(ended[0], ConnectionLossSentence("wayland-7"));
    EXPECT_NE(ended[0].find("\"wayland-7\" went away"), std::string::npos) << ended[0];
    EXPECT_EQ(g_passedOn, (std::vector<QString> {"Some other warning", "After the watch"}));
}

TEST(ConnectionLossWatch, TellsTheLossOnTheMainThreadWhenAnotherThreadSeesIt)
{
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    const QCoreApplication application(argc, argv);
    std::vector<std::thread::id> tellers;
    const ConnectionLossWatch watch(
        "wayland-7", [&tellers](const std::string&) { tellers.push_back(std::this_thread::get_id()); });
    std::thread eventThread(
        [] { qWarning("The Wayland connection broke. Did the Wayland compositor die?"); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (tellers.empty() && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    eventThread.join();
    ASSERT_EQ(tellers.size(), 1U);
    EXPECT_EQ(tellers[0], std::this_thread::get_id()) << "the loss was told on the thread that saw it";
}

} // namespace
} // namespace mastline
