// BarLogicTest.cpp: the drag of the logo and the centring of the dialog, without any window.
#include "bar/DialogCentring.h"
#include "bar/LogoDrag.h"
#include "forms/Mouse.h"
#include "model/FloorDivide.h"

#include <gtest/gtest.h>

namespace mastline {
namespace {

constexpr std::int32_t kHeight = 768;
constexpr std::int32_t kTucked = kHeight - 64;
constexpr DragLimits kLimits {0, kTucked, kHeight};

struct StepCase {
    const char* What;
    std::int16_t State;
    std::int32_t Anchor, Cursor, Top;
    std::optional<std::int32_t> NewTop;
    std::int32_t NewAnchor;
};

void PrintTo(const StepCase& c, std::ostream* out)
{
    *out << c.What;
}

class DragStepTable : public ::testing::TestWithParam<StepCase> {};

TEST_P(DragStepTable, Step)
{
    const StepCase& c = GetParam();
    const DragStepResult r = DragStep({c.State, c.Anchor, c.Cursor, c.Top, kLimits});
    EXPECT_EQ(r.NewTop, c.NewTop) << c.What;
    EXPECT_EQ(r.AnchorY, c.NewAnchor) << c.What;
    EXPECT_EQ(r.DragState, c.State == 0 ? 0 : kHeight) << c.What;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DragStepTable,
    ::testing::Values(StepCase {"idle does nothing", 0, 10, 50, 100, std::nullopt, 10},
                      StepCase {"armed follows down", 1, 10, 50, 100, 140, 50},
                      StepCase {"dragging follows up", kHeight, 50, 20, 100, 70, 20},
                      StepCase {"equal heights place again", kHeight, 30, 30, 100, 100, 30},
                      StepCase {"a free step is not clamped at the top", kHeight, 50, 0, 20, -30, 0},
                      StepCase {"a free step is not clamped at the foot", kHeight, 0, 90, 650, 740, 90},
                      StepCase {"at the top, up stays, anchor kept", kHeight, 50, 20, 0, 0, 50},
                      StepCase {"past the top, up snaps to 0", kHeight, 50, 20, -30, 0, 50},
                      StepCase {"at the top, down below the anchor follows", kHeight, 50, 60, 0, 10, 60},
                      StepCase {"tucked, down stays, anchor kept", kHeight, 700, 760, kTucked, kTucked, 700},
                      StepCase {"past the foot, down snaps to the limit", kHeight, 700, 760, 740, kTucked,
                                700},
                      StepCase {"tucked, up above the anchor follows", kHeight, 700, 690, kTucked, 694, 690},
                      StepCase {"beyond the top, down follows freely", kHeight, 50, 70, -30, -10, 70}));

// A whole drag over the model: arm, follow, stop at the foot, stay while the cursor comes back up to the
// anchor's height, then follow again.
TEST(LogoDrag, StaysAtTheLimitUntilTheCursorIsBackAtTheAnchor)
{
    BarModel model;
    std::int32_t top = 0;
    auto move = [&](std::int32_t y) {
        if (const auto t = LogoDrag::Move(model, {990, y}, top, kLimits))
            top = *t;
        return top;
    };
    EXPECT_FALSE(LogoDrag::Move(model, {990, 5}, top, kLimits)) << "no drag before a press";

    LogoDrag::Press(model, forms::kLeftButton, {990, 20});
    EXPECT_EQ(model.DragState, 1);
    EXPECT_EQ(model.DragAnchor.y, 20);
    EXPECT_EQ(move(400), 380);
    EXPECT_EQ(model.DragState, kHeight);
    EXPECT_EQ(move(760), 740) << "the step that crosses the limit is not clamped";
    EXPECT_EQ(move(767), kTucked) << "the next step down puts it on the limit";
    EXPECT_EQ(model.DragAnchor.y, 760);
    EXPECT_EQ(move(765), kTucked) << "still below the anchor: the bar does not follow up";
    EXPECT_EQ(move(761), kTucked);
    EXPECT_EQ(move(760), kTucked) << "back at the anchor's height";
    EXPECT_EQ(move(700), kTucked - 60) << "above the anchor it follows again";
}

// On a screen whose top is not at y 0 the bar stops at that screen's top and foot.
TEST(LogoDrag, StopsAtTheLimitsItIsGiven)
{
    const DragLimits monitor {200, 904, 768};
    struct Case {
        const char* What;
        std::int32_t Anchor, Cursor, Top;
        std::int32_t NewTop;
    };
    for (const Case& c : {Case {"at the top, up stays", 300, 280, 200, 200},
                          Case {"above the top, up snaps to it", 300, 280, 190, 200},
                          Case {"at the foot, down stays", 950, 960, 904, 904},
                          Case {"inside, it follows", 300, 320, 400, 420}}) {
        const DragStepResult r = DragStep({768, c.Anchor, c.Cursor, c.Top, monitor});
        EXPECT_EQ(r.NewTop, c.NewTop) << c.What;
    }
}

TEST(LogoDrag, ButtonsThatArmAndEnd)
{
    BarModel model;
    LogoDrag::Press(model, forms::kRightButton, {1, 2});
    LogoDrag::Press(model, forms::kMiddleButton, {1, 2});
    EXPECT_EQ(model.DragState, 0) << "only the left button arms";

    LogoDrag::Press(model, forms::kLeftButton, {1, 2});
    LogoDrag::Move(model, {1, 9}, 0, kLimits);
    LogoDrag::Release(model, forms::kRightButton);
    EXPECT_EQ(model.DragState, kHeight) << "the right button's release leaves the drag under way";
    LogoDrag::Release(model, forms::kMiddleButton);
    EXPECT_EQ(model.DragState, 0) << "the middle button's release ends it";

    LogoDrag::Press(model, forms::kLeftButton, {1, 2});
    LogoDrag::Release(model, forms::kLeftButton);
    EXPECT_EQ(model.DragState, 0) << "the left release ends an armed drag";
}

TEST(DialogCentring, FloorOfHalfTheDifference)
{
    struct Case {
        int Screen, Dialog, Offset;
    };
    for (const Case& c :
         {Case {12000, 7035, 2482}, Case {9000, 5955, 1522}, Case {9600, 7035, 1282}, Case {7200, 5955, 622},
          Case {7000, 7035, -18}, Case {7035, 7035, 0}, Case {7034, 7035, -1}})
        EXPECT_EQ(CentredOffset(c.Screen, c.Dialog), c.Offset) << c.Screen << " - " << c.Dialog;
}

TEST(FloorDivide, RoundsTowardsMinusInfinity)
{
    EXPECT_EQ(FloorDivide(-35, 2), -18);
    EXPECT_EQ(FloorDivide(-34, 2), -17);
    EXPECT_EQ(FloorDivide(35, 2), 17);
    EXPECT_EQ(FloorDivide(-1, 2), -1);
    EXPECT_EQ(FloorDivide(0, 2), 0);
}

} // namespace
} // namespace mastline
