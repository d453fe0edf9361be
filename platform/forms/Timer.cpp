// Timer.cpp: the timer control over QTimer.
#include "platform/forms/Timer.h"

namespace mastline::forms {

Timer::Timer(int intervalMilliseconds)
{
    m_timer.setInterval(intervalMilliseconds);
    // A coarse timer lets the system batch our wake-up with others; a second needs no precision.
    m_timer.setTimerType(Qt::CoarseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (Tick)
            Tick();
    });
}

void Timer::SetEnabled(bool enabled)
{
    if (enabled)
        m_timer.start();
    else
        m_timer.stop();
}

} // namespace mastline::forms
