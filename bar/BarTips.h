// BarTips.h: what the bar's buttons say when the mouse rests on them, and what screen readers call them.
#pragma once

#include "bar/BarControls.h"
#include "model/BarModel.h"

#include <cstddef>
#include <string>

namespace mastline {

inline constexpr const char* kLogoTip = "Double-click to open the file manager";
inline constexpr const char* kLogoName = "Logo";
inline constexpr const char* kRecyclerName = "Recycler";

// After a layout: each user button (face and icon) shows and is called by its entry's name; the logo says
// what its double click does; the recycler is named by its role. The clock's texts follow the time and
// are the clock face's.
void LabelBarButtons(const BarControls& controls, const BarModel& model);

// Renames user button slot, face and icon, as LabelBarButtons named it: a button whose program is a desktop
// entry shows the entry's name in the user's language once the icon workers have read it.
void NameUserButton(const BarControls& controls, std::size_t slot, const std::string& name);

} // namespace mastline
