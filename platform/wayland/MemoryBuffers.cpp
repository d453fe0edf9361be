// MemoryBuffers.cpp: no client buffer integration for the bar's windows, and no lines about it on stderr.
#include "platform/wayland/MemoryBuffers.h"

#include <QLoggingCategory>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace mastline {

namespace {

QtMessageHandler g_previous = nullptr;

// What Qt 6's Wayland plugin writes when the integration asked for is "none".
bool AboutTheIntegrationNotLoaded(const QMessageLogContext& context, const QString& text)
{
    return context.category && QLatin1String(context.category) == QLatin1String("qt.qpa.wayland") &&
           (text.startsWith(QLatin1String("Failed to load client buffer integration")) ||
            text.startsWith(QLatin1String("Available client buffer integrations")));
}

void Filtering(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (AboutTheIntegrationNotLoaded(context, text))
        return;
    if (g_previous)
        g_previous(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

} // namespace

void PaintInMemoryOnly()
{
    if (std::getenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION"))
        return;
    setenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", "none", 1);
    g_previous = qInstallMessageHandler(Filtering);
}

} // namespace mastline
