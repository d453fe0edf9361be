// BlinkScaleTest.cpp: the buffer scale of a still picture from its size and the area it covers.
#include "platform/wayland/BlinkScale.h"

#include <gtest/gtest.h>

namespace mastline {
namespace {

struct ScaleCase {
    const char* Why;
    PixelSize Area;
    PixelSize Picture;
    std::optional<int> Scale;
};

TEST(BufferScaleFor, IsTheWholeRatioOfBothSidesOrNone)
{
    for (const ScaleCase& c : {
             ScaleCase {"the colon at scale 1", {5, 11}, {5, 11}, 1},
             ScaleCase {"the colon at scale 2", {5, 11}, {10, 22}, 2},
             ScaleCase {"scale 3", {5, 11}, {15, 33}, 3},
             ScaleCase {"a ratio of 1.5 rounds its sides", {5, 11}, {8, 17}, std::nullopt},
             ScaleCase {"the width a pixel past twice the area's", {5, 11}, {11, 22}, std::nullopt},
             ScaleCase {"the width doubled, the height not", {5, 11}, {10, 11}, std::nullopt},
             ScaleCase {"the height doubled, the width not", {5, 11}, {5, 22}, std::nullopt},
             ScaleCase {"a picture smaller than the area", {10, 22}, {5, 11}, std::nullopt},
             ScaleCase {"an empty area", {0, 0}, {0, 0}, std::nullopt},
             ScaleCase {"an empty picture", {5, 11}, {0, 0}, std::nullopt},
         }) {
        EXPECT_EQ(BufferScaleFor(c.Area, c.Picture), c.Scale) << c.Why;
    }
}

} // namespace
} // namespace mastline
