// SystemClock.h: the real local date and time.
#pragma once

#include "platform/Clock.h"

namespace mastline {

class SystemClock : public Clock {
public:
    LocalDateTime Now() const override;
};

} // namespace mastline
