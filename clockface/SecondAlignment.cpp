// SecondAlignment.cpp: when and how to move the clock's tick back onto the second boundary.
#include "clockface/SecondAlignment.h"

namespace mastline {

std::optional<int> DelayToRealignTick(int millisecondIntoSecond)
{
    int late = millisecondIntoSecond - kTickLeadMilliseconds;
    if (late > 500)
        late -= 1000; // just before the boundary is early, not nearly a second late
    if (late >= -kTickToleranceMilliseconds && late <= kTickToleranceMilliseconds)
        return std::nullopt;
    return 1000 - millisecondIntoSecond + kTickLeadMilliseconds;
}

} // namespace mastline
