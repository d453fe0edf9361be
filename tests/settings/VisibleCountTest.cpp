// VisibleCountTest.cpp: FitCount from the screen and the rule that gives VisibleCount.
#include "settings/VisibleCount.h"

#include <gtest/gtest.h>
#include <ostream>

namespace mastline {
namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kButtonSize = 960;

struct ScreenCase {
    int HeightPixels;
    int Fit;
};

void PrintTo(const ScreenCase& c, std::ostream* os)
{
    *os << c.HeightPixels << " pixels high";
}

class FitCountTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(FitCountTest, LeavesRoomForTheThreeFixedButtons)
{
    const ScreenCase& c = GetParam();
    int height = c.HeightPixels * kTwipsPerPixel;
    EXPECT_EQ(FitCount(height, kButtonSize), c.Fit);
    // Fifteen entries are cut to what fits; the whole bar then fits the screen.
    EXPECT_EQ(VisibleCountFor(15, height, kButtonSize), c.Fit);
    EXPECT_LE((c.Fit + kFixedButtons) * 64, c.HeightPixels);
}

INSTANTIATE_TEST_SUITE_P(Screens, FitCountTest,
                         ::testing::Values(ScreenCase {480, 4}, ScreenCase {600, 6}, ScreenCase {768, 9},
                                           ScreenCase {1024, 13}, ScreenCase {1023, 12}, ScreenCase {192, 0},
                                           ScreenCase {100, -2}));

TEST(VisibleCount, FollowsTheCountAndTheScreen)
{
    const int height768 = 768 * kTwipsPerPixel;
    const int height480 = 480 * kTwipsPerPixel;
    struct Case {
        std::int16_t Count;
        int Height;
        int Visible;
    };
    const Case cases[] = {
        {0, height768, 0},
        {5, height768, 5},
        {9, height768, 9},
        {12, height768, 9},
        {16, height480, 15},
        {20, height480, 15},
        {-3, height768, 0},
        {32767, 0, 15},
        // A screen too short for any user button: nothing shows, whatever the count.
        {3, 100 * kTwipsPerPixel, -2},
        {-3, 100 * kTwipsPerPixel, -2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VisibleCountFor(c.Count, c.Height, kButtonSize), c.Visible)
            << "count " << c.Count << ", height " << c.Height;
}

TEST(VisibleCount, NoButtonFitsWithoutAButtonSize)
{
    EXPECT_EQ(FitCount(11520, 0), 0);
    EXPECT_EQ(FitCount(11520, -960), 0);
    EXPECT_EQ(VisibleCountFor(5, 11520, 0), 0);
    EXPECT_EQ(VisibleCountFor(20, 11520, 0), 15);
}

TEST(VisibleCount, FloorsANegativeHeightWithoutOverflow)
{
    EXPECT_EQ(FitCount(-1, kButtonSize), -4);
    EXPECT_EQ(FitCount(INT32_MIN, 1), INT32_MIN);
    EXPECT_EQ(VisibleCountFor(5, INT32_MIN, 1), INT16_MIN);
}

} // namespace
} // namespace mastline
