// Timer.cpp: the timer control over QTimer.
#include "platform/forms/Timer.h"

namespace mastline::forms {

Timer::Timer(int intervalMilliseconds) : m_interval(intervalMilliseconds)
{
    m_timer.setInterval(intervalMilliseconds);
    // A coarse timer lets the system batch our wake-up with others; a second needs no precision.
    m_timer.setTimerType(Qt::CoarseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (m_timer.interval() != m_interval)
            m_timer.setInterval(m_interval); // the first tick of StartAfter has come
        if (Tick)
            Tick();
    });
}

void Timer::StartAfter(int firstDelayMilliseconds) { m_timer.start(firstDelayMilliseconds); }

void Timer::SetEnabled(bool enabled)
{
    if (enabled)
        m_timer.start(m_interval);
    else
        m_timer.stop();
}

} // namespace mastline::forms
