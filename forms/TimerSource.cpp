// TimerSource.cpp: countdowns over QTimer.
#include "forms/TimerSource.h"

#include <QTimer>

namespace mastline::forms {
namespace {

class QtCountdown : public Countdown {
public:
    explicit QtCountdown(std::function<void()> runsOut)
    {
        // A coarse timer may fire up to 5 % early, which would pull a clock's tick off the second it shows;
        // a precise one wakes the process no more often.
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, std::move(runsOut));
    }
    void Start(int milliseconds) override { m_timer.start(milliseconds); }
    void SetInterval(int milliseconds) override { m_timer.setInterval(milliseconds); }
    void Stop() override { m_timer.stop(); }
    int Interval() const override { return m_timer.interval(); }
    bool Active() const override { return m_timer.isActive(); }
    int RemainingTime() const override { return m_timer.remainingTime(); }

private:
    QTimer m_timer;
};

} // namespace

std::unique_ptr<Countdown> QtTimerSource::MakeCountdown(std::function<void()> runsOut)
{
    return std::make_unique<QtCountdown>(std::move(runsOut));
}

} // namespace mastline::forms
