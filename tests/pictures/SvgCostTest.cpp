// SvgCostTest.cpp: the drawing cost of an SVG, counted before any renderer sees it.
#include "readers/pictures/SvgCost.h"

#include "tests/pictures/BombFixtures.h"

#include <gtest/gtest.h>

namespace mastline {
namespace {

QByteArray Svg(const QByteArray& body)
{
    return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'>" + body +
           "</svg>";
}

QByteArray Nested(int depth)
{
    return Svg(QByteArray("<g>").repeated(depth) + QByteArray("</g>").repeated(depth));
}

TEST(SvgDrawingCost, CountsWhatARendererWouldDraw)
{
    constexpr std::int64_t kLimit = 1000;
    const struct {
        const char* What;
        QByteArray Svg;
        bool Within;
    } cases[] = {
        {"999 squares and the document", testing::SvgOfSquares(999), true},
        {"1000 squares and the document", testing::SvgOfSquares(1000), false},
        {"a path of 1000 numbers", Svg("<path d='M0 0" + QByteArray(" L1 2.5").repeated(499) + "'/>"), false},
        {"a polygon of 1000 numbers", Svg("<polygon points='" + QByteArray("1,2 ").repeated(500) + "'/>"),
         false},
        {"a path of 980 numbers", Svg("<path d='M0 0" + QByteArray(" L1 2.5").repeated(489) + "'/>"), true},
        {"ten uses of ten uses of ten shapes", testing::SvgOfNestedUses(10, 3), false},
        {"three uses of three uses of three shapes", testing::SvgOfNestedUses(3, 3), true},
        {"a use before what it refers to",
         Svg("<use xlink:href='#many'/><g id='many'>" + QByteArray("<rect/>").repeated(600) + "</g>"), false},
        {"a use of nothing", Svg("<use xlink:href='#nowhere'/>"), true},
        {"uses that refer to each other",
         Svg("<g id='a'><use xlink:href='#b'/></g><g id='b'><use xlink:href='#a'/></g>"), false},
        {"a use of itself", Svg("<g id='a'><use xlink:href='#a'/></g>"), false},
        {"nesting 200 deep", Nested(200), true},
        {"nesting 300 deep", Nested(300), false},
        {"not well-formed", "<svg><g></svg>", false},
    };
    for (const auto& c : cases) {
        const std::int64_t cost = SvgDrawingCost(c.Svg, kLimit);
        EXPECT_EQ(cost <= kLimit, c.Within) << c.What << ": " << cost;
        EXPECT_LE(cost, kLimit + 1) << c.What;
    }
}

TEST(SvgDrawingCost, StopsCountingPastTheLimit)
{
    // A million shapes when drawn, from a document of a few hundred bytes.
    EXPECT_EQ(SvgDrawingCost(testing::SvgOfNestedUses(10, 6), 200'000), 200'001);
}

} // namespace
} // namespace mastline
