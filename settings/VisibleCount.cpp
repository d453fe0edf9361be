// VisibleCount.cpp: FitCount and the visible-count rule.
#include "settings/VisibleCount.h"

#include "model/FloorDivide.h"
#include "settings/SettingsValues.h"

#include <algorithm>

namespace mastline {

int FitCount(int screenHeightTwips, int buttonSize)
{
    if (buttonSize <= 0)
        return 0;
    // Int is the floor, which differs from C++'s division for a negative height. The wide type keeps the
    // subtraction from overflowing for any height.
    const std::int64_t quotient = FloorDivide(screenHeightTwips, buttonSize);
    return static_cast<int>(std::max<std::int64_t>(quotient - kFixedButtons, INT32_MIN));
}

std::int16_t VisibleCountFor(std::int16_t countRead, int screenHeightTwips, int buttonSize)
{
    if (countRead > kMaxStoredEntries)
        return kMaxStoredEntries;
    int entries = std::max<int>(countRead, 0);
    int visible = std::min(entries, FitCount(screenHeightTwips, buttonSize));
    return static_cast<std::int16_t>(std::max(visible, INT16_MIN));
}

} // namespace mastline
