// LaunchRequests.cpp: the launch socket's answers and the keys, both ending in the double click's launch.
#include "bar/LaunchRequests.h"

#include "bar/MastlineApp.h"
#include "platform/Desktop.h"
#include "platform/Report.h"
#include "platform/instance/LaunchServer.h"

#include <algorithm>

namespace mastline {

namespace {

LaunchReply Answer(MastlineApp& app, int number)
{
    switch (app.LaunchFromOutside(number)) {
    case MastlineApp::OutsideLaunch::Started:
        return {LaunchAnswer::Started, 0};
    case MastlineApp::OutsideLaunch::Busy:
        return {LaunchAnswer::Busy, 0};
    case MastlineApp::OutsideLaunch::NoSuchButton:
        break;
    }
    // An empty bar's VisibleCount may be below zero, so the count sent back is held at 0 or more:
    // -1 gives 0, 8 gives 8.
    return {LaunchAnswer::OutOfRange, std::max<int>(0, app.Model().VisibleCount)};
}

} // namespace

LaunchRequests::LaunchRequests(MastlineApp& app, Desktop& desktop, const LaunchRequestSetup& setup,
                               Report& report)
{
    if (setup.Socket)
        Listen(app, setup, report);
    if (!setup.Keys)
        return;
    // The handler drops the outcome, as a key press gets no reply, and holds a reference to app,
    // which must therefore outlive m_keys.
    m_keys = desktop.TakeButtonKeys([&app](int number) { app.LaunchFromOutside(number); });
    if (!m_keys->Problem().empty())
        report.Warning(m_keys->Problem());
}

void LaunchRequests::Listen(MastlineApp& app, const LaunchRequestSetup& setup, Report& report)
{
    m_server = std::make_unique<LaunchServer>(setup.Folder, setup.Place,
                                              [&app](int number) { return Answer(app, number); });
    // m_server stays set even when it reports a problem, so a non-null Server() does not prove
    // that the socket is listening.
    if (!m_server->Problem().empty())
        report.Warning(m_server->Problem());
}

// Defined here because unique_ptr needs complete types to delete, and the header only declares
// them.
LaunchRequests::~LaunchRequests() = default;

void LaunchRequests::Release()
{
    // Null when Socket was off.
    if (m_server)
        m_server->Remove();
}

} // namespace mastline
