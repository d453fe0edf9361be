// StillBlinkTest.cpp: an image that blinks by the display server, with a recording maker in place of a
// backend's: what it is made with, what it is told, and a new one after the window was hidden.
#include "forms/StillBlink.h"

#include "forms/Image.h"
#include "tests/forms/HostWindow.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace mastline::forms {
namespace {

using testing::SolidPicture;

// What the recording maker saw: one entry per blink made, with the states it was told since.
struct Made {
    QRect Area;
    QSize PictureSize;
    QColor PictureCentre;
    QColor BareCentre;
    std::vector<bool> Shown; // the state it was made with, then each SetShown
    bool Destroyed {false};
};

class RecordingBlink : public StillBlink {
public:
    explicit RecordingBlink(Made& made) : m_made(made) {}
    ~RecordingBlink() override { m_made.Destroyed = true; }
    void SetShown(bool shown) override { m_made.Shown.push_back(shown); }

private:
    Made& m_made;
};

// A green 8 x 8 picture at 10, 10 (150 twips) on a red window; the maker puts itself in and out.
class StillBlinkTest : public ::testing::Test {
protected:
    StillBlinkTest()
    {
        host.Fill(Qt::red);
        colon.Move(150, 150);
        colon.SetPicture(SolidPicture(8, 8, Qt::green));
        colon.SetBlink(BlinkBy::Server);
        m_before = UseStillBlinks([this](QWidget&, QRect area, const QImage& with, const QImage& without,
                                         bool shown) -> std::unique_ptr<StillBlink> {
            if (refuse)
                return nullptr;
            auto& made = *blinks.emplace_back(std::make_unique<Made>(
                Made {area, with.size(), with.pixelColor(4, 4), without.pixelColor(4, 4), {shown}}));
            return std::make_unique<RecordingBlink>(made);
        });
    }
    ~StillBlinkTest() override { UseStillBlinks(std::move(m_before)); }

    // Before the image, so that a blink the image still holds at the end outlives nothing it writes to.
    std::vector<std::unique_ptr<Made>> blinks;
    testing::HostWindow host;
    Image colon {host.Widget()};
    bool refuse {false};

private:
    StillBlinkMaker m_before;
};

TEST_F(StillBlinkTest, TheFirstChangeInAShownWindowMakesTheBlinkAndTheNextOnesGoToIt)
{
    host.Show();
    colon.SetVisible(false);
    ASSERT_EQ(blinks.size(), 1u) << "one blink for the first change";
    const Made& made = *blinks.front();
    EXPECT_EQ(made.Area, QRect(10, 10, 8, 8));
    EXPECT_EQ(made.PictureSize, QSize(8, 8));
    EXPECT_EQ(made.PictureCentre, QColor(Qt::green)) << "the pixels with the picture";
    EXPECT_EQ(made.BareCentre, QColor(Qt::red)) << "the window's pixels without it";
    EXPECT_FALSE(colon.Visible());
    EXPECT_TRUE(colon.Widget()->isVisible()) << "the widget stays, painting nothing";
    EXPECT_EQ(testing::PixelOf(host.Widget(), QPoint(13, 13)), QColor(Qt::red)) << "Qt paints no picture";

    colon.SetVisible(true);
    colon.SetVisible(true); // no change: nothing to tell
    colon.SetVisible(false);
    EXPECT_EQ(made.Shown, (std::vector<bool> {false, true, false}));
    EXPECT_EQ(blinks.size(), 1u) << "no further blink";
}

// On Wayland a hidden window loses its surface, and the blink's subsurface with it.
TEST_F(StillBlinkTest, AHiddenWindowEndsTheBlinkAndTheNextChangeAfterItIsShownMakesANewOne)
{
    host.Show();
    colon.SetVisible(false);
    colon.SetVisible(true);
    ASSERT_EQ(blinks.size(), 1u);

    host.Widget().hide();
    EXPECT_TRUE(blinks.front()->Destroyed) << "the blink ends with the window's hiding";
    host.Show();
    EXPECT_EQ(testing::PixelOf(host.Widget(), QPoint(13, 13)), QColor(Qt::green))
        << "meanwhile Qt paints the picture as the control says";

    colon.SetVisible(false);
    ASSERT_EQ(blinks.size(), 2u) << "a new blink for the next change";
    EXPECT_EQ(blinks.back()->Shown, (std::vector<bool> {false})) << "made with the control's new state";
    EXPECT_FALSE(colon.Visible());
}

TEST_F(StillBlinkTest, WithoutABlinkTheImageShowsAndHidesAsAnyWidget)
{
    struct Case {
        const char* Why;
        bool NoMaker;
        bool Refuse;
        bool WindowShown;
    };
    for (const Case& c : {Case {"no maker", true, false, true}, Case {"the maker refuses", false, true, true},
                          Case {"the window not shown", false, false, false}}) {
        SCOPED_TRACE(c.Why);
        const StillBlinkMaker kept = c.NoMaker ? UseStillBlinks({}) : StillBlinkMaker {};
        refuse = c.Refuse;
        if (c.WindowShown)
            host.Show();
        colon.SetVisible(false);
        EXPECT_FALSE(colon.Widget()->isVisible());
        colon.SetVisible(true);
        EXPECT_EQ(colon.Widget()->isVisible(), c.WindowShown);
        EXPECT_TRUE(blinks.empty());
        if (c.NoMaker)
            UseStillBlinks(kept);
        host.Widget().hide();
    }
}

} // namespace
} // namespace mastline::forms
