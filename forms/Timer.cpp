// Timer.cpp: the timer control over a countdown of its timer source.
#include "forms/Timer.h"

namespace mastline::forms {

Timer::Timer(int intervalMilliseconds, TimerSource& source)
    : m_interval(intervalMilliseconds), m_countdown(source.MakeCountdown([this] { RunOut(); }))
{
    m_countdown->SetInterval(intervalMilliseconds);
}

void Timer::RunOut()
{
    if (m_countdown->Interval() != m_interval)
        m_countdown->SetInterval(m_interval); // the first tick of StartAfter has come
    if (Tick)
        Tick();
}

void Timer::StartAfter(int firstDelayMilliseconds)
{
    m_countdown->Start(firstDelayMilliseconds);
}

void Timer::SetEnabled(bool enabled)
{
    if (enabled)
        m_countdown->Start(m_interval);
    else
        m_countdown->Stop();
}

} // namespace mastline::forms
