// Form1IconsTest.cpp: icons load in worker threads: the bar shows without waiting for a slow one, late
// icons fill in, and a rebuilt bar drops the icons of the bar it replaced.
#include "platform/pictures/IconLoads.h"
#include "tests/bar/BarFixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>

namespace mastline::testing {
namespace {

using IconLoadTest = BarFixture;

std::string OriginOf(const forms::Image& image)
{
    return image.Picture() ? image.Picture()->Origin().Path : "(none)";
}

// Runs the event loop until the image shows a picture from `path`, for at most five seconds.
bool ShowsInTime(const forms::Image& image, const std::string& path)
{
    const QDeadlineTimer deadline(5000);
    while (OriginOf(image) != path && !deadline.hasExpired())
        QTest::qWait(10);
    return OriginOf(image) == path;
}

TEST_F(IconLoadTest, ASlowIconDoesNotHoldBackTheBarAndFillsInLater)
{
    std::vector<ButtonEntry> entries = Entries(3);
    entries[1].IconPath = "/icons/slow.png";
    const Form1& bar = LoadBar({"Flat", 0, 0, entries});

    // Load has returned with the slow icon still held back: the bar was placed without it.
    ASSERT_FALSE(Desk.Placements.empty());
    EXPECT_EQ(OriginOf(bar.IconImage(1)), "(none)") << "nothing shows while the icon is on its way";
    EXPECT_EQ(OriginOf(bar.IconImage(0)), "/icons/0.png") << "the other icons came within the wait";
    EXPECT_EQ(OriginOf(bar.IconImage(2)), "/icons/2.png");

    Pics.ReleaseSlowLoads();
    EXPECT_TRUE(ShowsInTime(bar.IconImage(1), "/icons/slow.png")) << "the late icon fills in";
    EXPECT_TRUE(bar.IconImage(1).Visible());
    EXPECT_EQ(Reporter.Count("warning"), 0);
}

TEST_F(IconLoadTest, ALateIconThatFailsIsOneWarningAndAnEmptyPicture)
{
    std::vector<ButtonEntry> entries = Entries(2);
    entries[1].IconPath = "/icons/slow-and-missing.png";
    const Form1& bar = LoadBar({"Flat", 0, 0, entries});
    EXPECT_EQ(Reporter.Count("warning"), 0);
    Pics.ReleaseSlowLoads();
    ASSERT_TRUE(ShowsInTime(bar.IconImage(1), "/icons/slow-and-missing.png"));
    EXPECT_TRUE(bar.IconImage(1).Picture()->IsEmpty());
    EXPECT_EQ(Reporter.Count("warning"), 1);
}

TEST_F(IconLoadTest, ARebuiltBarDropsTheIconsOfTheBarItReplaced)
{
    std::vector<ButtonEntry> entries = Entries(2);
    entries[1].IconPath = "/icons/slow.png";
    LoadBar({"Flat", 0, 0, entries});
    UnloadBar();
    entries[1].IconPath = "/icons/new.png";
    const Form1& rebuilt = LoadBar({"Flat", 0, 0, entries});
    ASSERT_EQ(OriginOf(rebuilt.IconImage(1)), "/icons/new.png");

    Pics.ReleaseSlowLoads();
    // The old load finishes now, and whatever it posts is handed over by the events run here: its picture
    // must reach neither the old bar's images (gone) nor the new bar's.
    WaitForIconWorkers();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(OriginOf(rebuilt.IconImage(1)), "/icons/new.png");
    EXPECT_EQ(Reporter.Count("warning"), 0);
}

// A button without an icon of its own whose program is a desktop entry shows the entry's Icon.
TEST_F(IconLoadTest, AnEntryWithoutAnIconTakesItsDesktopEntrysIcon)
{
    Dir.Write("editor.desktop", "[Desktop Entry]\nType=Application\nName=Editor\nExec=editor\n"
                                "Icon=accessories-text-editor\n");
    std::vector<ButtonEntry> entries = Entries(2);
    entries[0].IconPath = "";
    entries[0].ProgramPath = Dir.File("editor.desktop");
    entries[1].ProgramPath = Dir.File("editor.desktop"); // an icon of its own comes first
    const Form1& bar = LoadBar({"Flat", 0, 0, entries});
    EXPECT_EQ(OriginOf(bar.IconImage(0)), "accessories-text-editor");
    EXPECT_EQ(OriginOf(bar.IconImage(1)), "/icons/1.png");
}

} // namespace
} // namespace mastline::testing
