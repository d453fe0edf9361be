// BarModel.h: the one body of shared state of the bar; lives for the whole process.
#pragma once

#include "model/BarSettings.h"
#include "platform/ScreenPoint.h"

#include <array>
#include <cstdint>
#include <string>

namespace mastline {

inline constexpr std::int16_t kHiddenModeOn = 144;
inline constexpr std::int16_t kStartupTucked = 1;
// The logo, the clock and the recycler, shown whatever the count of user buttons.
inline constexpr int kFixedButtons = 3;

// Owned by the application; windows hold a reference. Reloading the bar window does not reset it.
// The settings are its base, so that they read as model.Texture and copy as one value.
struct BarModel : BarSettings {
    std::int16_t VisibleCount {0}; // how many of the entries the screen has room for
    std::string SettingsDir;
    bool SettingsDirSet {false};
    bool SettingsDirMadeOnSave {false}; // the folder need not exist: a save makes it, private to the user

    // Layout metrics in twips, measured at every load of the bar window.
    std::int16_t ButtonSize {0};
    std::int16_t IconInset {0};
    std::int16_t TwipsPerPixelX {0};
    std::int16_t TwipsPerPixelY {0};
    std::int16_t DayFieldLeft {0};
    std::int16_t DayFieldWidth {0};

    // Drag of the logo: 0 idle, 1 armed, else the screen height while dragging.
    std::int16_t DragState {0};
    ScreenPoint DragAnchor {};

    bool HiddenModeIsOn() const { return HiddenMode == kHiddenModeOn; }
    bool StartsTucked() const { return StartupState == kStartupTucked; }
};

} // namespace mastline
