// Later.cpp: deferred calls over Qt's queued invocation, bound to a context object.
#include "forms/Later.h"

#include <QObject>
#include <QTimer>

namespace mastline::forms {

Later::Later() : m_context(std::make_unique<QObject>()) {}

Later::~Later() = default;

void Later::Run(std::function<void()> call)
{
    QTimer::singleShot(0, m_context.get(), std::move(call));
}

} // namespace mastline::forms
