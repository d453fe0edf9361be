// ManualTimers.h: a timer source whose time moves only when a test moves it.
#pragma once

#include "forms/TimerSource.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace mastline::testing {

// Countdowns with a QTimer's meaning on a time of their own, which starts at 0 and moves only by Advance.
// Nothing runs in real time, so a test that checks that nothing happens needs no waiting.
class ManualTimers : public forms::TimerSource {
public:
    ManualTimers() = default;
    ManualTimers(const ManualTimers&) = delete;
    ManualTimers& operator=(const ManualTimers&) = delete;
    ~ManualTimers() override;

    std::unique_ptr<forms::Countdown> MakeCountdown(std::function<void()> runsOut) override;

    // Moves time on by milliseconds. Each countdown runs out at its moment, in the order of the moments
    // (one that comes at the same moment as another runs out after it, in the order they were started),
    // and a handler that starts, stops or destroys countdowns is taken into account at once. movedBy, when
    // given, hears of each stretch of time before the countdowns at its end run out.
    void Advance(int milliseconds, const std::function<void(int)>& movedBy = {});
    std::int64_t Now() const { return m_now; }
    int RunningCountdowns() const;

private:
    class ManualCountdown;
    ManualCountdown* NextDue(std::int64_t until) const;

    std::int64_t m_now {0};
    std::uint64_t m_starts {0};
    std::vector<ManualCountdown*> m_countdowns; // each removes itself when destroyed
};

} // namespace mastline::testing
