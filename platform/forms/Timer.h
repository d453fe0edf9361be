// Timer.h: the timer control: raises Tick every Interval milliseconds while enabled.
#pragma once

#include "platform/forms/Mouse.h"

#include <QTimer>

namespace mastline::forms {

class Timer {
public:
    explicit Timer(int intervalMilliseconds);
    int Interval() const { return m_timer.interval(); }
    bool Enabled() const { return m_timer.isActive(); }
    void SetEnabled(bool enabled);

    EventHandler Tick;

private:
    QTimer m_timer;
};

} // namespace mastline::forms
