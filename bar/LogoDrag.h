// LogoDrag.h: the drag of the logo as plain state-machine steps over the model's DragState and DragAnchor.
#pragma once

#include "model/BarModel.h"

#include <cstdint>
#include <optional>

namespace mastline {

inline constexpr std::int32_t kBarButtonPixels = 64;

struct DragStepInput {
    std::int16_t DragState {0};
    std::int32_t AnchorY {0};
    std::int32_t CursorY {0};      // the cursor's screen y now
    std::int32_t WindowTop {0};    // the bar window's top now
    std::int32_t ScreenHeight {0}; // pixels
};

struct DragStepResult {
    std::int16_t DragState {0};
    std::int32_t AnchorY {0};
    std::optional<std::int32_t> NewTop; // the top to place the bar at; none when idle
};

// One move of the logo. Idle: nothing. Otherwise the bar follows the cursor's move since the anchor; at the
// top (0) or the tucked-away limit (screen height - 64) it stays put, anchor unchanged, while the cursor
// goes on past the limit, until the cursor is back at the anchor's height. A free move is not clamped.
DragStepResult DragStep(const DragStepInput& input);

// The logo's events over the model. Press: the left button arms the drag at the cursor. Move: a drag step,
// giving the bar's new top or none. Release: any button but the right one ends the drag (the right one
// opens the dialog instead, which is the caller's business).
class LogoDrag {
public:
    static void Press(BarModel& model, int button, ScreenPoint cursor);
    static std::optional<std::int32_t> Move(BarModel& model, ScreenPoint cursor, std::int32_t windowTop,
                                            std::int32_t screenHeight);
    static void Release(BarModel& model, int button);
};

} // namespace mastline
