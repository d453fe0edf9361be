// LaunchFlashTest.cpp: the steps of a launch in time: pictures, the start, a launch within a launch.
#include "bar/LaunchFlash.h"

#include "tests/support/ManualTimers.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace mastline {
namespace {

PicturePtr Face(const std::string& name)
{
    return std::make_shared<const Picture>(QImage(4, 4, QImage::Format_ARGB32), PictureOrigin {"", 0, name});
}

constexpr int kStep = LaunchFlash::kStepMilliseconds;

// Records every step as "slot:picture" or "slot:start", and gives each slot its own face. The flash's timer
// runs on Timers, which only the test moves on.
struct Recorder {
    testing::ManualTimers Timers;
    std::vector<PicturePtr> Faces {Face("own0"), Face("own1")};
    PicturePtr Pressed {Face("pressed")};
    std::vector<std::string> Steps;

    LaunchFlash::Actions Actions()
    {
        return {[this](int slot) { return Faces.at(static_cast<std::size_t>(slot)); },
                [this](int slot, const PicturePtr& face) {
                    Faces.at(static_cast<std::size_t>(slot)) = face;
                    Steps.push_back(std::to_string(slot) + ":" + face->Origin().Path);
                },
                [this](int slot) { Steps.push_back(std::to_string(slot) + ":start"); }};
    }
    // Moves time on a step at a time until count steps are recorded; false when the flash stops short.
    bool RunSteps(std::size_t count)
    {
        for (int step = 0; step < 20 && Steps.size() < count; ++step)
            Timers.Advance(kStep);
        return Steps.size() >= count;
    }
};

std::vector<std::string> Flash(const std::string& slot, const std::string& own)
{
    std::vector<std::string> steps;
    for (int i = 0; i < 3; ++i) {
        steps.push_back(slot + ":pressed");
        steps.push_back(slot + ":" + own);
    }
    steps.push_back(slot + ":start");
    return steps;
}

TEST(LaunchFlash, ThreeFlashesThenTheStart)
{
    Recorder recorder;
    LaunchFlash flash(recorder.Actions(), recorder.Pressed, recorder.Timers);
    flash.Launch(1);
    EXPECT_EQ(recorder.Steps, std::vector<std::string> {"1:pressed"}) << "the pressed face shows at once";
    EXPECT_TRUE(flash.Running());
    ASSERT_TRUE(recorder.RunSteps(7));
    EXPECT_EQ(recorder.Steps, Flash("1", "own1"));
    EXPECT_FALSE(flash.Running());
    EXPECT_EQ(recorder.Faces[1]->Origin().Path, "own1") << "the button ends with its own face";
}

// A launch during a flash runs to its end, start included, before the earlier one goes on.
TEST(LaunchFlash, LaunchDuringAFlashRunsFirst)
{
    Recorder recorder;
    LaunchFlash flash(recorder.Actions(), recorder.Pressed, recorder.Timers);
    flash.Launch(0);
    ASSERT_TRUE(recorder.RunSteps(2));
    flash.Launch(1);
    ASSERT_TRUE(recorder.RunSteps(14));

    std::vector<std::string> expected {"0:pressed", "0:own0"};
    for (const std::string& step : Flash("1", "own1"))
        expected.push_back(step);
    for (const char* step : {"0:pressed", "0:own0", "0:pressed", "0:own0", "0:start"})
        expected.push_back(step);
    EXPECT_EQ(recorder.Steps, expected);
}

// The same button again while it shows the pressed face: the inner launch keeps the pressed face as the
// button's own, the outer one restores the real face at its next own-face step.
TEST(LaunchFlash, SameButtonAgainEndsWithItsOwnFace)
{
    Recorder recorder;
    LaunchFlash flash(recorder.Actions(), recorder.Pressed, recorder.Timers);
    flash.Launch(0);
    flash.Launch(0);
    recorder.Timers.Advance(14 * kStep);
    EXPECT_FALSE(flash.Running());
    EXPECT_EQ(std::count(recorder.Steps.begin(), recorder.Steps.end(), "0:start"), 2);
    EXPECT_EQ(recorder.Faces[0]->Origin().Path, "own0");
}

TEST(LaunchFlash, DestroyedFlashTouchesNothing)
{
    Recorder recorder;
    auto flash = std::make_unique<LaunchFlash>(recorder.Actions(), recorder.Pressed, recorder.Timers);
    flash->Launch(0);
    ASSERT_TRUE(recorder.RunSteps(2));
    flash.reset();
    const std::size_t seen = recorder.Steps.size();
    recorder.Timers.Advance(8 * kStep);
    EXPECT_EQ(recorder.Steps.size(), seen);
    EXPECT_EQ(recorder.Timers.RunningCountdowns(), 0);
}

// Each of the six picture steps lasts 50 ms, so that the flash is seen, and the start comes 50 ms after the
// last picture.
TEST(LaunchFlash, StepsFiftyMillisecondsApart)
{
    Recorder recorder;
    LaunchFlash flash(recorder.Actions(), recorder.Pressed, recorder.Timers);
    flash.Launch(0);
    for (std::size_t seen = 1; seen < 7; ++seen) {
        SCOPED_TRACE(seen);
        recorder.Timers.Advance(49);
        EXPECT_EQ(recorder.Steps.size(), seen) << "not before 50 ms";
        recorder.Timers.Advance(1);
        EXPECT_EQ(recorder.Steps.size(), seen + 1);
    }
    EXPECT_EQ(recorder.Steps.back(), "0:start");
}

} // namespace
} // namespace mastline
