// SystemClock.cpp: the local date and time from the C library, so that TZ is honoured.
#include "platform/SystemClock.h"

#include <ctime>

namespace mastline {

LocalDateTime SystemClock::Now() const
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    return LocalDateTime { local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_wday + 1,
                           local.tm_hour,        local.tm_min,     local.tm_sec };
}

} // namespace mastline
