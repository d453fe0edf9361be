// Form1IconsTest.cpp: icons load in worker threads: the bar shows without waiting for a slow one or for a
// desktop entry, late icons fill in, a rebuilt bar drops the icons of the bar it replaced, and relative
// paths count from the settings folder.
#include "platform/pictures/IconLoads.h"
#include "tests/bar/BarFixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QThread>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>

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
    EXPECT_TRUE(ShowsInTime(bar.IconImage(0), "accessories-text-editor")) << OriginOf(bar.IconImage(0));
    EXPECT_TRUE(ShowsInTime(bar.IconImage(1), "/icons/1.png"));
}

// Holds every reading of a desktop entry until released, and notes the threads that asked. Shared with the
// workers, which may still hold it when the test ends.
struct EntryGate {
    std::mutex Lock;
    std::condition_variable Released;
    bool Open {false};
    int Readings {0};
    int OnTheBarsThread {0};

    void Release()
    {
        const std::lock_guard lock(Lock);
        Open = true;
        Released.notify_all();
    }
};

// Reading an entry (a large file, or a desktop file id looked up in many folders) may take long: the bar
// is placed without waiting for it, and the entry's icon and name fill in when it is read.
TEST_F(IconLoadTest, DesktopEntriesAreReadByTheWorkersAfterTheBarIsShown)
{
    const auto gate = std::make_shared<EntryGate>();
    Launcher.WhileDescribing = [gate](const std::string&) {
        std::unique_lock lock(gate->Lock);
        ++gate->Readings;
        if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
            ++gate->OnTheBarsThread; // held here, the bar would not be placed until released
            return;
        }
        gate->Released.wait_for(lock, std::chrono::seconds(10), [&] { return gate->Open; });
    };
    Launcher.Described["org.example.Editor.desktop"] = {
        ProgramKind::DesktopEntry, "Deutscher Name", "/icons/from-the-entry.png", {}};
    Launcher.Described["org.example.Other.desktop"] = {ProgramKind::DesktopEntry, "Anderer Name", "", {}};
    std::vector<ButtonEntry> entries = Entries(4);
    entries[1].IconPath = "";
    entries[1].ProgramPath = "org.example.Editor.desktop";
    entries[3].ProgramPath = "org.example.Other.desktop"; // named by its entry, with its own icon
    const Form1& bar = LoadBar({"Flat", 0, 0, entries});

    ASSERT_FALSE(Desk.Placements.empty()) << "the bar is placed while the entry is still being read";
    EXPECT_EQ(OriginOf(bar.IconImage(1)), "(none)");
    EXPECT_EQ(bar.IconImage(1).ToolTipText(), "Button 1") << "the stored name until the entry is read";
    EXPECT_EQ(OriginOf(bar.IconImage(2)), "/icons/2.png") << "the other icons came within the wait";
    gate->Release();
    EXPECT_TRUE(ShowsInTime(bar.IconImage(1), "/icons/from-the-entry.png"));
    EXPECT_TRUE(ShowsInTime(bar.IconImage(3), "/icons/3.png"));
    const std::vector<std::string> names {"Button 0", "Deutscher Name", "Button 2", "Anderer Name"};
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(bar.ButtonImage(slot).ToolTipText(), names.at(slot)) << slot;
        EXPECT_EQ(bar.IconImage(slot).ToolTipText(), names.at(slot)) << slot;
    }
    EXPECT_EQ(Model.Entries[1].Name, "Button 1") << "the model, and so the file and the dialog, keep theirs";
    const std::lock_guard lock(gate->Lock);
    EXPECT_EQ(gate->OnTheBarsThread, 0);
    EXPECT_EQ(gate->Readings, 2) << "each entry is read once";
}

// The settings folder need not be the folder the bar was started in: a path without a leading '/' names a
// file beside the settings file, as the bundled example's icons do.
TEST_F(IconLoadTest, RelativePathsCountFromTheSettingsFolderNotTheStartFolder)
{
    const TempDir start;
    const CurrentDirGuard startedElsewhere(start.Path());
    std::filesystem::create_directories(Dir.File("apps"));
    Dir.Write("apps/editor.desktop", "[Desktop Entry]\nType=Application\nName=Editor\nExec=editor\n"
                                     "Icon=accessories-text-editor\n");
    std::vector<ButtonEntry> entries = Entries(4);
    entries[0].IconPath = "icons/fonts.ico";
    entries[0].ProgramPath = "bin/tool --size \"12 pt\"";
    entries[1].IconPath = "";
    entries[1].ProgramPath = "apps/editor.desktop";
    entries[2].ProgramPath = "xfontsel -scaled"; // a bare word is looked up on the search path
    const Form1& bar = LoadBar({"Flat", 0, 0, entries});
    EXPECT_TRUE(ShowsInTime(bar.IconImage(0), Dir.File("icons/fonts.ico"))) << OriginOf(bar.IconImage(0));
    EXPECT_TRUE(ShowsInTime(bar.IconImage(1), "accessories-text-editor")) << OriginOf(bar.IconImage(1));
    EXPECT_TRUE(ShowsInTime(bar.IconImage(3), "/icons/3.png"));

    for (const int slot : {0, 1, 2, 3}) {
        Bar().LaunchButton(slot);
        for (int step = 0; step < 20 && Bar().Flashing(); ++step)
            Time.Advance(LaunchFlash::kStepMilliseconds);
    }
    EXPECT_EQ(Launcher.Started, (std::vector<std::string> {Dir.File("bin/tool") + " --size \"12 pt\"",
                                                           Dir.File("apps/editor.desktop"),
                                                           "xfontsel -scaled", "/bin/program-3"}));
    EXPECT_EQ(Model.Entries[0].IconPath, "icons/fonts.ico") << "the model keeps the text as written";
}

} // namespace
} // namespace mastline::testing
