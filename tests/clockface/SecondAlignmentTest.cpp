// SecondAlignmentTest.cpp: when the clock's tick is moved back onto the second boundary.
#include "clockface/SecondAlignment.h"

#include <gtest/gtest.h>

namespace mastline {
namespace {

struct AlignmentCase {
    int Millisecond;
    std::optional<int> Delay;
};

TEST(SecondAlignment, MovesOnlyTicksThatLandFarFromTheBoundary)
{
    const AlignmentCase cases[] = {
        {5, std::nullopt},   // on time
        {0, std::nullopt},   // a little early
        {105, std::nullopt}, // a little late, within what a coarse timer may drift
        {106, 899},          // too late: the next tick comes 5 ms after the next boundary
        {500, 505},          // after a resume, half a second off
        {904, 101},          // too early: the tick would show the old second's minute
        {905, std::nullopt}, // early, but within the tolerance
        {999, std::nullopt},
    };
    for (const AlignmentCase& c : cases)
        EXPECT_EQ(DelayToRealignTick(c.Millisecond), c.Delay) << "at millisecond " << c.Millisecond;
}

} // namespace
} // namespace mastline
