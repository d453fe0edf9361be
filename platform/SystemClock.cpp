// SystemClock.cpp: the local date and time from the C library, so that TZ is honoured.
#include "platform/SystemClock.h"

#include <ctime>

namespace mastline {

LocalDateTime SystemClock::Now() const
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local {};
    localtime_r(&now.tv_sec, &local);
    return LocalDateTime {
        local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_wday + 1,
        local.tm_hour,        local.tm_min,     local.tm_sec,  static_cast<int>(now.tv_nsec / 1000000)};
}

} // namespace mastline
