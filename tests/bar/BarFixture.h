// BarFixture.h: a bar window over fake services and a settings file in a temporary start directory.
#pragma once

#include "art/Catalogue.h"
#include "bar/Form1.h"
#include "clockface/ClockMemory.h"
#include "model/BarModel.h"
#include "platform/Pictures.h"
#include "platform/programs/PosixPrograms.h"
#include "tests/support/Fakes.h"
#include "tests/support/FaultyCalls.h"
#include "tests/support/TempDir.h"

#include <QPoint>
#include <condition_variable>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace mastline::testing {

// Records every path and loads it as a 32 x 32 picture named after it; a path holding "missing" fails, and
// an empty path gives an empty picture, as the real service does. A path holding "slow" is held back until
// ReleaseSlowLoads (or ten seconds have passed, so that a faulty bar cannot hang the test).
class RecordingPictures : public Pictures {
public:
    ~RecordingPictures() override;
    PictureLoad LoadPictureFile(const std::string& path) override;
    PictureLoad LoadIcon(const std::string& path, IconSize size) override;
    void ReleaseSlowLoads();
    std::vector<std::string> LoadedPaths() const; // in no particular order: loads run in parallel
    std::vector<IconSize> IconSizes() const;

private:
    mutable std::mutex m_lock;
    std::condition_variable m_released;
    bool m_slowReleased {false};
    std::vector<std::string> m_loaded;
    std::vector<IconSize> m_sizes;
};

struct SettingsContent {
    std::string Texture {"Flat"};
    int StartupState {0};
    int HiddenMode {0};
    std::vector<ButtonEntry> Entries;
};

// The text of a settings file as the bar writes it, CR LF line ends.
std::string SettingsText(const SettingsContent& content);
// n entries "Button k" with icon "/icons/k.png" and program "/bin/program-k".
std::vector<ButtonEntry> Entries(int count);

// The point (x, y) pixels into a control placed by the bar's geometry, at the test screen's 15 twips per
// pixel.
inline QPoint PointIn(const TwipRect& place, int x = 32, int y = 32)
{
    constexpr int kTwipsPerPixel = 15;
    return {place.Left / kTwipsPerPixel + x, place.Top / kTwipsPerPixel + y};
}

// The start folder and the fake services that a bar test and an application test both work with.
struct FakeServices {
    TempDir Dir;
    FakeDesktop Desk;
    const PosixPrograms Disk {};  // what the files the test made are
    FakePrograms Launcher {Disk}; // starts nothing; describes from its table, else as Disk does
    FakeClock Time;
    FakeReport Reporter;
    RecordingPictures Pics;
    FaultyFiles FileService {FaultyCalls::Step::None}; // a test may make a step of the next save fail
};

class BarFixture : public ::testing::Test, protected FakeServices {
protected:
    BarFixture();
    ~BarFixture() override;

    // Writes the settings file, builds the bar window and runs its load steps.
    Form1& LoadBar(const SettingsContent& content);
    Form1& Bar() { return *m_bar; }
    void UnloadBar() { m_bar.reset(); }
    // The last placement of the bar window.
    const FakeDesktop::Placement& Placed() const { return Desk.Placements.back(); }

    BarModel Model;
    Catalogue Art;
    ClockMemory Memory;
    int DialogOpenings {0};

private:
    std::unique_ptr<Form1> m_bar;
};

} // namespace mastline::testing
