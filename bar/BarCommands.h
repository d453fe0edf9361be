// BarCommands.h: the bar's mouse commands as one constant table of control, gesture and command.
#pragma once

#include "forms/Mouse.h"

#include <array>

namespace mastline {

// The controls that take commands; a user button's face and icon are one per slot.
enum class BarControl { Logo, ClockOverlay, ButtonFace, ButtonIcon, Recycle };

enum class MouseGesture { DoubleClick, Press, Move, Release };

// What must hold for a binding to act: a button of the event, or a drag under way.
enum class BindingCondition { Always, LeftButton, RightButton, NotRightButton, DragUnderWay };

enum class BarCommand {
    StartFileManager,
    StartDateTimeSettings,
    LaunchButton, // the slot of the face or icon
    ShowConfigCentred,
    ArmDrag,
    DragStep,
    EndDrag,
};

struct MouseBinding {
    BarControl Control;
    MouseGesture Gesture;
    BindingCondition When;
    BarCommand Command;
};

// Every mouse command of the bar; nothing else takes one. The clock face's pictures lie under the overlay,
// which takes every event over the clock button; the recycler has no double click.
inline constexpr std::array kBarMouseCommands {
    MouseBinding {BarControl::Logo, MouseGesture::DoubleClick, BindingCondition::Always,
                  BarCommand::StartFileManager},
    MouseBinding {BarControl::Logo, MouseGesture::Press, BindingCondition::LeftButton, BarCommand::ArmDrag},
    MouseBinding {BarControl::Logo, MouseGesture::Move, BindingCondition::DragUnderWay, BarCommand::DragStep},
    MouseBinding {BarControl::Logo, MouseGesture::Release, BindingCondition::RightButton,
                  BarCommand::ShowConfigCentred},
    MouseBinding {BarControl::Logo, MouseGesture::Release, BindingCondition::NotRightButton,
                  BarCommand::EndDrag},
    MouseBinding {BarControl::ClockOverlay, MouseGesture::DoubleClick, BindingCondition::Always,
                  BarCommand::StartDateTimeSettings},
    MouseBinding {BarControl::ClockOverlay, MouseGesture::Release, BindingCondition::RightButton,
                  BarCommand::ShowConfigCentred},
    MouseBinding {BarControl::ButtonFace, MouseGesture::DoubleClick, BindingCondition::Always,
                  BarCommand::LaunchButton},
    MouseBinding {BarControl::ButtonFace, MouseGesture::Release, BindingCondition::RightButton,
                  BarCommand::ShowConfigCentred},
    MouseBinding {BarControl::ButtonIcon, MouseGesture::DoubleClick, BindingCondition::Always,
                  BarCommand::LaunchButton},
    MouseBinding {BarControl::ButtonIcon, MouseGesture::Release, BindingCondition::RightButton,
                  BarCommand::ShowConfigCentred},
    MouseBinding {BarControl::Recycle, MouseGesture::Release, BindingCondition::RightButton,
                  BarCommand::ShowConfigCentred},
};

// Whether a condition holds for an event with this mouse button (0 for a double click or a move).
constexpr bool ConditionHolds(BindingCondition when, int button, bool dragUnderWay)
{
    switch (when) {
    case BindingCondition::Always:
        return true;
    case BindingCondition::LeftButton:
        return button == forms::kLeftButton;
    case BindingCondition::RightButton:
        return button == forms::kRightButton;
    case BindingCondition::NotRightButton:
        return button != forms::kRightButton;
    case BindingCondition::DragUnderWay:
        return dragUnderWay;
    }
    return false;
}

} // namespace mastline
