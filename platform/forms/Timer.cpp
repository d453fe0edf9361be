// Timer.cpp: the timer control over QTimer.
#include "platform/forms/Timer.h"

namespace mastline::forms {

Timer::Timer(int intervalMilliseconds) : m_interval(intervalMilliseconds)
{
    m_timer.setInterval(intervalMilliseconds);
    // A coarse timer may fire up to 5 % early, which would pull a clock's tick off the second it shows;
    // a precise one wakes the process no more often.
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (m_timer.interval() != m_interval)
            m_timer.setInterval(m_interval); // the first tick of StartAfter has come
        if (Tick)
            Tick();
    });
}

void Timer::StartAfter(int firstDelayMilliseconds)
{
    m_timer.start(firstDelayMilliseconds);
}

void Timer::SetEnabled(bool enabled)
{
    if (enabled)
        m_timer.start(m_interval);
    else
        m_timer.stop();
}

} // namespace mastline::forms
