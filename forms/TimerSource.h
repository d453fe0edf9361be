// TimerSource.h: where the timer controls get their countdowns: Qt's timers, or a clock a test moves on.
#pragma once

#include <functional>
#include <memory>

namespace mastline::forms {

// One repeating countdown, with the meaning of a QTimer: Start runs it with a new interval, SetInterval
// on a running countdown starts it afresh, and each time it runs out it calls its handler and starts over.
class Countdown {
public:
    virtual ~Countdown() = default;
    virtual void Start(int milliseconds) = 0;
    virtual void SetInterval(int milliseconds) = 0;
    virtual void Stop() = 0;
    virtual int Interval() const = 0;
    virtual bool Active() const = 0;
    // Milliseconds until it runs out; -1 while stopped.
    virtual int RemainingTime() const = 0;
};

// Handed to every timer control, so that tests can run time by hand. A countdown never calls its handler
// after it is destroyed.
class TimerSource {
public:
    virtual ~TimerSource() = default;
    virtual std::unique_ptr<Countdown> MakeCountdown(std::function<void()> runsOut) = 0;
};

// Countdowns over QTimer, in the event loop of the thread that makes them.
class QtTimerSource : public TimerSource {
public:
    std::unique_ptr<Countdown> MakeCountdown(std::function<void()> runsOut) override;
};

} // namespace mastline::forms
