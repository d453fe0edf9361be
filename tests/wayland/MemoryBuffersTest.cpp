// MemoryBuffersTest.cpp: the bar asks Qt for no client buffer integration and hides only Qt's lines on it.
#include "platform/wayland/MemoryBuffers.h"

#include "tests/support/ScopedVariable.h"

#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <cstdlib>
#include <gtest/gtest.h>

namespace mastline {
namespace {

Q_LOGGING_CATEGORY(lcWayland, "qt.qpa.wayland")

QStringList g_reached;

void Recording(QtMsgType, const QMessageLogContext&, const QString& text)
{
    g_reached.append(text);
}

// One test, since the message handler is the process's: the user's choice first, then the bar's own.
TEST(PaintInMemoryOnly, AsksForNoIntegrationUnlessTheUserChoseOneAndHidesOnlyQtsLinesAboutIt)
{
    const QtMessageHandler before = qInstallMessageHandler(Recording);
    {
        testing::ScopedVariable chosen("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", "wayland-egl");
        PaintInMemoryOnly();
        EXPECT_STREQ(std::getenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION"), "wayland-egl");
        qCWarning(lcWayland) << "Failed to load client buffer integration: \"wayland-egl\"";
        EXPECT_EQ(g_reached.size(), 1) << "a choice of the user's is the user's to hear about";
    }
    g_reached.clear();
    {
        testing::ScopedVariable unset("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", std::nullopt);
        PaintInMemoryOnly();
        EXPECT_STREQ(std::getenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION"), "none");
        qCWarning(lcWayland).noquote() << "Failed to load client buffer integration: \"none\"";
        qCWarning(lcWayland).noquote() << "Available client buffer integrations: QList(\"wayland-egl\")";
        qCWarning(lcWayland).noquote() << "Creating a popup with a parent that has no popups";
        qWarning().noquote() << "The Wayland connection broke. Did the Wayland compositor die?";
        EXPECT_EQ(g_reached, QStringList({"Creating a popup with a parent that has no popups",
                                          "The Wayland connection broke. Did the Wayland compositor die?"}));
    }
    qInstallMessageHandler(before);
}

} // namespace
} // namespace mastline
