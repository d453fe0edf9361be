// VisibleCount.h: how many user buttons the bar lays out for a count and a screen.
#pragma once

#include "model/BarModel.h"

#include <cstdint>

namespace mastline {

// Int(screenHeightTwips / buttonSize) - 3, with a real division. A buttonSize of 0 or less means that no
// button fits: 0.
int FitCount(int screenHeightTwips, int buttonSize);

// The number of user buttons laid out for the count read from line 5: 15 for a count above 15 whatever
// the screen; else the entries (a negative count holds none), but no more than FitCount. A result of 0 or
// less means that the bar shows no user button.
std::int16_t VisibleCountFor(std::int16_t countRead, int screenHeightTwips, int buttonSize);

} // namespace mastline
