// BarTips.h: what the bar's buttons say when the mouse rests on them, and what screen readers call them.
#pragma once

#include "bar/BarControls.h"
#include "model/BarModel.h"

namespace mastline {

inline constexpr const char* kLogoTip = "Double-click to open the file manager";
inline constexpr const char* kLogoName = "Logo";
inline constexpr const char* kRecyclerName = "Recycler";

// After a layout: each user button (face and icon) shows and is called by its entry's name; the logo says
// what its double click does; the recycler is named by its role. The clock's texts follow the time and
// are the clock face's.
void LabelBarButtons(const BarControls& controls, const BarModel& model);

} // namespace mastline
