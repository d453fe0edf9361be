// LogoDrag.h: the drag of the logo as plain state-machine steps over the model's DragState and DragAnchor.
#pragma once

#include "model/BarModel.h"

#include <cstdint>
#include <optional>

namespace mastline {

// Where the bar's top stops, from the bar's geometry, and the screen height that a drag step records.
struct DragLimits {
    std::int32_t FullLengthTop {0};
    std::int32_t TuckedTop {0};
    std::int32_t ScreenHeight {0}; // pixels
};

struct DragStepInput {
    std::int16_t DragState {0};
    std::int32_t AnchorY {0};
    std::int32_t CursorY {0};   // the cursor's screen y now
    std::int32_t WindowTop {0}; // the bar window's top now
    DragLimits Limits;
};

struct DragStepResult {
    std::int16_t DragState {0};
    std::int32_t AnchorY {0};
    std::optional<std::int32_t> NewTop; // the top to place the bar at; none when idle
};

// One move of the logo. Idle: nothing. Otherwise the bar follows the cursor's move since the anchor; at the
// full-length or the tucked-away limit it stays put, anchor unchanged, while the cursor goes on past the
// limit, until the cursor is back at the anchor's height. A free move is not clamped.
DragStepResult DragStep(const DragStepInput& input);

// The logo's events over the model. Press: the left button arms the drag at the cursor. Move: a drag step,
// giving the bar's new top or none. Release: any button but the right one ends the drag (the right one
// opens the dialog instead, which is the caller's business).
class LogoDrag {
public:
    static void Press(BarModel& model, int button, ScreenPoint cursor);
    static std::optional<std::int32_t> Move(BarModel& model, ScreenPoint cursor, std::int32_t windowTop,
                                            const DragLimits& limits);
    static void Release(BarModel& model, int button);
};

} // namespace mastline
