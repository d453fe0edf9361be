// BarGeometry.cpp: the bar's geometry from the model's metrics, the screen and the bar's state.
#include "bar/BarGeometry.h"

#include <algorithm>

namespace mastline {
namespace {

ClockFacePlaces ClockFaceAt(int clockTop, int twipsX, int twipsY)
{
    // Offsets in pixels inside the 64 x 64 clock button, where the face's LCD strip and calendar page lie.
    ClockFacePlaces places;
    places.TimeRowTop = clockTop + 7 * twipsY;
    places.SignLeft = 20 * twipsX;
    places.AmPmLeft = 43 * twipsX;
    places.WeekLeft = 21 * twipsX;
    places.WeekTop = clockTop + 25 * twipsY;
    places.DayTop = clockTop + 32 * twipsY;
    places.MonthLeft = 19 * twipsX;
    places.MonthTop = clockTop + 50 * twipsY;
    return places;
}

std::int32_t WindowTop(const BarGeometryInput& input, std::int32_t tuckedTop)
{
    switch (input.State) {
    case BarState::Tucked:
        return tuckedTop;
    case BarState::Dragged:
        return input.DraggedTop;
    case BarState::FullLength:
        break;
    }
    return input.Screen.Top;
}

} // namespace

BarGeometry LayOutBarGeometry(const BarGeometryInput& input)
{
    const int size = input.ButtonSize;
    const int iconSide = size - 2 * input.IconInset;
    const int shown = std::max<int>(input.VisibleCount, 0);

    BarGeometry geometry;
    geometry.Logo = {0, 0, size, size};
    geometry.Clock = {0, size, size, size};
    for (int slot = 0; slot < shown; ++slot) {
        const int top = (slot + 2) * size;
        geometry.ButtonFaces.push_back({0, top, size, size});
        geometry.Icons.push_back({input.IconInset, top + input.IconInset, iconSide, iconSide});
    }
    geometry.Recycle = {0, (shown + 2) * size, size, size};
    geometry.ClockFace = ClockFaceAt(geometry.Clock.Top, input.TwipsPerPixelX, input.TwipsPerPixelY);

    const int buttons = shown + kFixedButtons;
    const PixelRect& screen = input.Screen;
    geometry.FullLengthTop = screen.Top;
    geometry.TuckedTop = screen.Top + screen.Height - kBarButtonPixels;
    geometry.Window = {screen.Left + screen.Width - kBarButtonPixels, WindowTop(input, geometry.TuckedTop),
                       kBarButtonPixels, buttons * kBarButtonPixels};
    geometry.WindowTwips = {(screen.Left + screen.Width) * input.TwipsPerPixelX - size,
                            screen.Top * input.TwipsPerPixelY, size, buttons * size};
    return geometry;
}

BarGeometry LayOutBarGeometry(const BarModel& model, const PixelRect& screen, BarState state,
                              std::int32_t draggedTop)
{
    return LayOutBarGeometry({model.VisibleCount, model.ButtonSize, model.IconInset, model.TwipsPerPixelX,
                              model.TwipsPerPixelY, screen, state, draggedTop});
}

} // namespace mastline
