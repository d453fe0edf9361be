// Form1.h: the bar window: its load steps, the two layouts, its placement, the drag and the mouse commands.
#pragma once

#include "bar/BarCommands.h"
#include "bar/BarControls.h"
#include "bar/BarGeometry.h"
#include "bar/LaunchFlash.h"
#include "clockface/ClockFace.h"
#include "forms/FileDrop.h"
#include "forms/Form.h"
#include "forms/Timer.h"
#include "model/BarModel.h"
#include "platform/Desktop.h"
#include "platform/pictures/IconLoads.h"
#include "settings/SettingsFile.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace mastline {

class Catalogue;
class Desktop;
class Pictures;
class Programs;
class Report;
struct StartResult;

// Everything the bar window works with; each reference outlives the window.
struct Form1Services {
    BarModel& Model;
    const Catalogue& Art;
    Desktop& Desk;
    Programs& Launcher; // starts the buttons' programs and says what they are, the icon workers' too
    Pictures& Pics;
    const Clock& Time;
    Report& Reporter;
    ClockMemory& ClockState;
    forms::TimerSource& Timers; // Timer1's and the flash's
    // The bar's reading of the settings file (ReloadOnly 0), which ends with one of the layouts.
    std::function<LoadResult(const BarLayouts& layouts)> LoadSettings;
    // The right-button command: opens the configuration dialog centred on the screen.
    std::function<void()> ShowConfigCentred;
};

// What Load does when the settings file cannot be read.
enum class OnSettingsFailure {
    LeaveUnlaidOut, // the first start: the program ends, so nothing is shown
    LayOutModel     // a rebuild: the model still holds the last good settings, so the bar shows them
};

// Constructing the window builds its controls and starts Timer1; the window stays hidden until the layout
// places it. Timer1 runs only while the clock can be seen: a placement that puts the clock button off the
// monitor (tucked away) and a blanked screen stop it, and the clock's return shows the time at once and
// starts it again on the second boundary. Destroying the window destroys every control, the created
// elements and any flash under way, and drops its handler of the screen's blanking.
class Form1 : public forms::Form {
public:
    explicit Form1(Form1Services services);
    ~Form1() override;

    // The load steps: the metrics, the clock-face places, the settings file with its layout, and the
    // registration with the shell. Returns what the reading of the settings file gave.
    LoadResult Load(OnSettingsFailure onFailure);

    void LayoutBar();      // VisibleCount >= 1
    void LayoutEmptyBar(); // VisibleCount <= 0
    // Moves, sizes and shows the bar top-most at the right edge of its monitor, with its top at the given
    // screen pixel.
    void PlaceBar(std::int32_t top);
    // Places the bar full-length or tucked away on its monitor as it is now, and reserves its space.
    void PlaceAt(BarState position);
    // Tucked when the last placement left the bar at the tucked-away limit or below it, else full-length.
    BarState Position() const { return m_position; }
    // A double click on user button slot: the flash, then the start of its program.
    void LaunchButton(int slot);
    bool Flashing() const { return m_flash.Running(); }

    forms::Image& Logo() const { return *m_controls.Logo; }
    forms::Image& Clock() const { return *m_controls.Clock; }
    forms::Image& ClockOverlay() const { return *m_controls.ClockOverlay; }
    forms::Image& Recycle() const { return *m_controls.Recycle; }
    forms::Image& ButtonImage(int i) const { return *m_controls.ButtonImage.at(static_cast<std::size_t>(i)); }
    forms::Image& IconImage(int i) const { return *m_controls.IconImage.at(static_cast<std::size_t>(i)); }
    int ButtonElements() const { return static_cast<int>(m_controls.ButtonImage.size()); }
    const BarControls& Controls() const { return m_controls; }
    // Where every control and the window go for the model as it stands, on the bar's screen.
    BarGeometry Geometry(BarState state = BarState::FullLength, std::int32_t draggedTop = 0) const;
    ClockFace& Face() { return m_clockFace; }
    forms::Timer& Timer1() { return m_timer1; }

    // Raised when files are dropped on the enabled bar; a disabled bar (the dialog is open) takes no drop.
    std::function<void(const forms::DroppedItems&)> FilesDropped;

private:
    void MeasureMetrics();
    void PlaceClockFace();
    enum class LogoChoice { Ordinary, ByHiddenMode };
    void GiveTexturePictures(LogoChoice logo);
    PixelRect MonitorArea() const;
    static void MoveTo(forms::Image& image, const TwipRect& place);
    void PlaceClockButton(const BarGeometry& geometry);
    void AddUserButton(int slot, const BarGeometry& geometry);
    void ShowIcon(forms::Image& icon, int slot);
    void PaintClockFace();
    void ReserveBarSpace();

    LaunchFlash::Actions FlashActions();
    void StartEntry(int slot);
    void AlignTickToTheSecond(int millisecondIntoSecond);
    void FollowClockView();
    void WireCommands(BarControl control, forms::Image& image, int slot = 0);
    void WireUserButton(int slot);
    void RunCommand(BarControl control, MouseGesture gesture, int button, int slot);
    void Run(BarCommand command, int button, int slot);
    void DragTheBar();
    void ReportStart(const StartResult& result);

    Form1Services m_services;
    BarControls m_controls;
    ClockFace m_clockFace;
    LaunchFlash m_flash;
    forms::Timer m_timer1 {1000, m_services.Timers};
    std::unique_ptr<IconLoads> m_iconLoads; // of the last layout; replacing it drops what it has not shown
    forms::FileDrop m_drop;
    BarState m_position {BarState::FullLength};
    PixelRect m_placedWindow {}; // in screen pixels, as the last placement left it
    ScreenView m_screenView {ScreenView::Shown};
};

} // namespace mastline
