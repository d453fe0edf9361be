// DisplayFailureWatch.cpp: a Qt message handler for the span of the QApplication's making.
#include "platform/x11/DisplayFailureWatch.h"

#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace mastline {

namespace {

struct HeldMessage {
    QtMsgType Type;
    std::string Category;
    std::string File;
    std::string Function;
    int Line;
    QString Text;
};

} // namespace

struct DisplayFailureWatch::Watch {
    DisplayEnvironment Environment;
    Say Tell;
    QtMessageHandler Previous {nullptr};
    std::vector<HeldMessage> Held;
};

namespace {

using Watch = DisplayFailureWatch::Watch;

// The armed watch, for the handler, which Qt calls without a context of ours.
Watch* g_watch = nullptr;

void PassOn(QtMessageHandler handler, QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (handler) {
        handler(type, context, text);
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

void PassOnHeld(const Watch& watch)
{
    for (const HeldMessage& message : watch.Held) {
        const QMessageLogContext context(message.File.empty() ? nullptr : message.File.c_str(), message.Line,
                                         message.Function.empty() ? nullptr : message.Function.c_str(),
                                         message.Category.empty() ? nullptr : message.Category.c_str());
        PassOn(watch.Previous, message.Type, context, message.Text);
    }
}

void Watching(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    Watch& watch = *g_watch;
    if (type != QtFatalMsg) {
        watch.Held.push_back({type, context.category ? context.category : "",
                              context.file ? context.file : "", context.function ? context.function : "",
                              context.line, text});
        return;
    }
    if (const std::string problem = DisplayProblem(watch.Environment); !problem.empty()) {
        watch.Tell(problem);
        std::fflush(stderr);
        // Qt is half way through its start: nothing of it is torn down, the process just ends.
        std::_Exit(1);
    }
    PassOnHeld(watch);
    PassOn(watch.Previous, type, context, text);
}

} // namespace

DisplayFailureWatch::DisplayFailureWatch(DisplayEnvironment environment, Say say)
    : m_watch(std::make_unique<Watch>(Watch {std::move(environment), std::move(say), nullptr, {}}))
{
    g_watch = m_watch.get();
    m_watch->Previous = qInstallMessageHandler(Watching);
}

DisplayFailureWatch::~DisplayFailureWatch()
{
    qInstallMessageHandler(m_watch->Previous);
    g_watch = nullptr;
    PassOnHeld(*m_watch);
}

} // namespace mastline
