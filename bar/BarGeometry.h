// BarGeometry.h: where every control of the bar lies and where the bar window goes, in one pure function.
#pragma once

#include "model/BarModel.h"

#include <cstdint>
#include <vector>

namespace mastline {

// The bar's buttons are 64 x 64 screen pixels, whatever ButtonSize says in twips.
inline constexpr std::int32_t kBarButtonPixels = 64;

using PixelRect = ScreenRect;

struct TwipRect {
    int Left {0};
    int Top {0};
    int Width {0};
    int Height {0};

    bool operator==(const TwipRect&) const = default;
};

// Full-length puts the bar's top at the screen's top; tucked away leaves only the logo on the screen, at its
// foot; dragged puts the top where the drag took it.
enum class BarState { FullLength, Tucked, Dragged };

struct BarGeometryInput {
    std::int16_t VisibleCount {0}; // 0 or less: the bar without user buttons
    std::int16_t ButtonSize {0};   // twips
    std::int16_t IconInset {0};    // twips
    std::int16_t TwipsPerPixelX {0};
    std::int16_t TwipsPerPixelY {0};
    PixelRect Screen; // the screen the bar stands on, in pixels
    BarState State {BarState::FullLength};
    std::int32_t DraggedTop {0}; // pixels; read only when State is Dragged
};

// Places of the clock face's fixed pictures inside the window, in twips. The digits' left edges follow the
// time and are set at every tick; only their row is fixed.
struct ClockFacePlaces {
    int TimeRowTop {0};
    int SignLeft {0};
    int AmPmLeft {0};
    int WeekLeft {0};
    int WeekTop {0};
    int DayTop {0};
    int MonthLeft {0};
    int MonthTop {0};
};

struct BarGeometry {
    // Controls, in twips inside the window, from the top down.
    TwipRect Logo;
    TwipRect Clock;                    // the clock overlay lies on it
    std::vector<TwipRect> ButtonFaces; // one per user button shown, slot 0 first
    std::vector<TwipRect> Icons;       // centred on the faces
    TwipRect Recycle;
    ClockFacePlaces ClockFace;
    // The window: in twips as the empty bar sets it before it is placed, and in screen pixels as placed.
    TwipRect WindowTwips;
    PixelRect Window;
    // The drag's limits for the window's top: full-length and tucked away.
    std::int32_t FullLengthTop {0};
    std::int32_t TuckedTop {0};
};

// The icon of a face is ButtonSize - 2 x IconInset square. A count above zero lays out that many user
// buttons; zero or less none, the window then being three buttons tall.
BarGeometry LayOutBarGeometry(const BarGeometryInput& input);
// The same from the model's metrics and VisibleCount.
BarGeometry LayOutBarGeometry(const BarModel& model, const PixelRect& screen, BarState state,
                              std::int32_t draggedTop = 0);

} // namespace mastline
