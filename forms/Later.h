// Later.h: calls deferred until control is back in the event loop, dropped with their owner.
#pragma once

#include <functional>
#include <memory>

class QObject;

namespace mastline::forms {

// For work that may not run inside the handler that asks for it, such as destroying the controls whose
// handler is running. Each call runs once, after the current event's handlers have returned, in the order
// asked. Destroying the Later first drops every call that has not run.
class Later {
public:
    Later();
    ~Later();
    Later(const Later&) = delete;
    Later& operator=(const Later&) = delete;

    void Run(std::function<void()> call);

private:
    std::unique_ptr<QObject> m_context; // pending calls end with it
};

} // namespace mastline::forms
