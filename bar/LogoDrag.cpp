// LogoDrag.cpp: the drag step of the logo.
#include "bar/LogoDrag.h"

#include "forms/Mouse.h"

namespace mastline {

DragStepResult DragStep(const DragStepInput& input)
{
    if (input.DragState == 0)
        return {0, input.AnchorY, std::nullopt};

    const DragLimits& limits = input.Limits;
    // Any DragState but 0 means dragging, so the 1 set by Press can become the screen height, say
    // 1080, and the drag goes on.
    DragStepResult result {static_cast<std::int16_t>(limits.ScreenHeight), input.AnchorY, std::nullopt};
    // With the top at its limit 0 and the anchor at 500, a cursor at 480 and then 490 leaves the
    // top at 0; at 505 the last branch moves it to 5.
    if (input.CursorY < input.AnchorY && input.WindowTop <= limits.FullLengthTop) {
        result.NewTop = limits.FullLengthTop;
    } else if (input.CursorY > input.AnchorY && input.WindowTop >= limits.TuckedTop) {
        result.NewTop = limits.TuckedTop;
    } else {
        result.NewTop = input.WindowTop + (input.CursorY - input.AnchorY);
        // Moving the anchor along keeps the next step from adding this movement again.
        result.AnchorY = input.CursorY;
    }
    return result;
}

void LogoDrag::Press(BarModel& model, int button, ScreenPoint cursor)
{
    if (button != forms::kLeftButton)
        return;
    model.DragState = 1;
    model.DragAnchor = cursor;
}

std::optional<std::int32_t> LogoDrag::Move(BarModel& model, ScreenPoint cursor, std::int32_t windowTop,
                                           const DragLimits& limits)
{
    // When idle, the step hands back the same state and anchor, so storing them changes nothing.
    const DragStepResult step = DragStep({model.DragState, model.DragAnchor.y, cursor.y, windowTop, limits});
    model.DragState = step.DragState;
    model.DragAnchor.y = step.AnchorY;
    return step.NewTop;
}

void LogoDrag::Release(BarModel& model, int button)
{
    if (button != forms::kRightButton)
        model.DragState = 0;
}

} // namespace mastline
