// ManualTimers.cpp: countdowns on a time that the test moves.
#include "tests/support/ManualTimers.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace mastline::testing {

class ManualTimers::ManualCountdown : public forms::Countdown {
public:
    ManualCountdown(ManualTimers& timers, std::function<void()> runsOut)
        : m_timers(timers), m_runsOut(std::move(runsOut))
    {
        m_timers.m_countdowns.push_back(this);
    }
    ~ManualCountdown() override { std::erase(m_timers.m_countdowns, this); }
    ManualCountdown(const ManualCountdown&) = delete;
    ManualCountdown& operator=(const ManualCountdown&) = delete;

    void Start(int milliseconds) override
    {
        m_interval = milliseconds;
        Arm();
    }
    void SetInterval(int milliseconds) override
    {
        m_interval = milliseconds;
        if (m_active)
            Arm();
    }
    void Stop() override { m_active = false; }
    int Interval() const override { return m_interval; }
    bool Active() const override { return m_active; }
    int RemainingTime() const override { return m_active ? static_cast<int>(m_due - m_timers.m_now) : -1; }

    std::int64_t Due() const { return m_due; }
    std::uint64_t StartOrder() const { return m_startOrder; }
    // Starts over, as a repeating QTimer does, then calls the handler, which may destroy this countdown.
    void RunOut()
    {
        Arm();
        const std::function<void()> runsOut = m_runsOut;
        runsOut();
    }

private:
    void Arm()
    {
        // A zero interval would run out again at the same moment, for ever.
        if (m_interval <= 0)
            throw std::invalid_argument("a manual countdown needs an interval above 0 ms");
        m_active = true;
        m_due = m_timers.m_now + m_interval;
        m_startOrder = ++m_timers.m_starts;
    }

    ManualTimers& m_timers;
    std::function<void()> m_runsOut;
    int m_interval {0};
    bool m_active {false};
    std::int64_t m_due {0};
    std::uint64_t m_startOrder {0};
};

ManualTimers::~ManualTimers()
{
    // A countdown that outlives its source would write into freed memory when it is destroyed.
    if (!m_countdowns.empty()) {
        std::fputs("ManualTimers: a countdown outlives its timer source; destroy the source last\n", stderr);
        std::abort();
    }
}

std::unique_ptr<forms::Countdown> ManualTimers::MakeCountdown(std::function<void()> runsOut)
{
    return std::make_unique<ManualCountdown>(*this, std::move(runsOut));
}

ManualTimers::ManualCountdown* ManualTimers::NextDue(std::int64_t until) const
{
    ManualCountdown* next = nullptr;
    for (ManualCountdown* countdown : m_countdowns) {
        if (!countdown->Active() || countdown->Due() > until)
            continue;
        if (!next || countdown->Due() < next->Due() ||
            (countdown->Due() == next->Due() && countdown->StartOrder() < next->StartOrder()))
            next = countdown;
    }
    return next;
}

void ManualTimers::Advance(int milliseconds, const std::function<void(int)>& movedBy)
{
    const std::int64_t until = m_now + milliseconds;
    auto moveTo = [&](std::int64_t moment) {
        if (movedBy && moment > m_now)
            movedBy(static_cast<int>(moment - m_now));
        m_now = moment;
    };
    while (ManualCountdown* next = NextDue(until)) {
        moveTo(next->Due());
        next->RunOut();
    }
    moveTo(until);
}

int ManualTimers::RunningCountdowns() const
{
    return static_cast<int>(
        std::count_if(m_countdowns.begin(), m_countdowns.end(), [](const auto* c) { return c->Active(); }));
}

} // namespace mastline::testing
