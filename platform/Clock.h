// Clock.h: the local date and time; tests set it.
#pragma once

namespace mastline {

struct LocalDateTime {
    int Year {2000};
    int Month {1};       // 1..12
    int Day {1};         // 1..31
    int Weekday {1};     // 1 = Sunday .. 7 = Saturday
    int Hour {0};        // 0..23
    int Minute {0};      // 0..59
    int Second {0};      // 0..59
    int Millisecond {0}; // 0..999
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalDateTime Now() const = 0;
};

} // namespace mastline
