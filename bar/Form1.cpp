// Form1.cpp: the bar window: load steps, layouts, placement, and the mouse commands of its controls.
#include "bar/Form1.h"

#include "art/Catalogue.h"
#include "art/PictureIndex.h"
#include "bar/BarCommands.h"
#include "bar/BarGeometry.h"
#include "bar/BarTips.h"
#include "bar/LogoDrag.h"
#include "clockface/ClockInView.h"
#include "clockface/SecondAlignment.h"
#include "forms/Screen.h"
#include "model/FloorDivide.h"
#include "platform/Desktop.h"
#include "platform/Programs.h"
#include "platform/Report.h"
#include "readers/pictures/PictureLimits.h"
#include "settings/RelativePaths.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace mastline {
namespace {

constexpr const char* kFailureTitle = "MastlineBeta";
// How long the layout waits for the icons before it shows the bar; icons that come later fill in.
constexpr std::chrono::milliseconds kIconWaitBeforeShow {50};

// The Icon and Name of the desktop entry that program names; empty texts when it names none or the entry
// cannot be read.
IconLoads::Found ReadEntryLook(const std::string& program, const Programs& programs)
{
    if (program.empty())
        return {};
    const ProgramDescription described = programs.Describe(program);
    if (described.Kind != ProgramKind::DesktopEntry)
        return {};
    return {described.Icon, described.Name};
}

} // namespace

Form1::Form1(Form1Services services)
    : forms::Form(forms::FormStyle::Borderless), m_services(std::move(services)),
      m_controls(Window(), m_services.Art),
      m_clockFace({*m_controls.Hour1, *m_controls.Hour2, *m_controls.Sign, *m_controls.Min1, *m_controls.Min2,
                   *m_controls.AmPmImage, *m_controls.Week, *m_controls.Month, *m_controls.Mon1,
                   *m_controls.Mon2, *m_controls.ClockOverlay},
                  m_services.Art, m_services.Time, m_services.Model, m_services.ClockState),
      m_flash(FlashActions(), m_services.Art.Form1Buttons().ListImages(kPressedFace), m_services.Timers),
      m_drop(Window(), [this](const forms::DroppedItems& items) {
          if (FilesDropped)
              FilesDropped(items);
      })
{
    SetCaption("Form1");
    SetIcon(m_services.Art.BarIcon());
    WireCommands(BarControl::Logo, Logo());
    WireCommands(BarControl::ClockOverlay, ClockOverlay());
    WireCommands(BarControl::Recycle, Recycle());
    WireUserButton(0);
    m_timer1.Tick = [this] { AlignTickToTheSecond(m_clockFace.UpdateClock().Millisecond); };
    m_timer1.SetEnabled(true);
    AlignTickToTheSecond(m_services.Time.Now().Millisecond);
    m_services.Desk.OnScreenViewChanged([this](ScreenView view) {
        m_screenView = view;
        FollowClockView();
    });
}

Form1::~Form1()
{
    m_services.Desk.OnScreenViewChanged({});
}

LaunchFlash::Actions Form1::FlashActions()
{
    return {[this](int slot) { return ButtonImage(slot).Picture(); },
            [this](int slot, const PicturePtr& face) {
                forms::Image& button = ButtonImage(slot);
                if (button.Picture() != face)
                    button.SetPicture(face);
                button.SetVisible(true);
            },
            [this](int slot) { StartEntry(slot); }};
}

// Ticks land just after the wall clock's second turns, so that the minute turns on the bar when it does;
// a resume from suspend or a change of the system clock moves them off, and the next tick puts them back.
void Form1::AlignTickToTheSecond(int millisecondIntoSecond)
{
    if (const std::optional<int> delay = DelayToRealignTick(millisecondIntoSecond))
        m_timer1.StartAfter(*delay);
}

// A clock that nobody can see need not wake the bar every second. The clock button is the second one from
// the top; when it comes back into view its face is stale, so it is shown before the tick resumes.
void Form1::FollowClockView()
{
    const PixelRect& window = m_placedWindow;
    const ScreenRect clock {window.Left, window.Top + kBarButtonPixels, window.Width, kBarButtonPixels};
    const bool inView = ClockInView({clock, MonitorArea(), m_screenView});
    if (inView == m_timer1.Enabled())
        return;
    if (!inView) {
        m_timer1.SetEnabled(false);
        return;
    }
    const LocalDateTime now = m_clockFace.ShowCurrentTime();
    m_timer1.SetEnabled(true);
    AlignTickToTheSecond(now.Millisecond);
}

// An empty program path starts nothing and says nothing.
void Form1::StartEntry(int slot)
{
    const std::string& program = m_services.Model.Entries.at(static_cast<std::size_t>(slot)).ProgramPath;
    if (!program.empty())
        ReportStart(m_services.Launcher.StartCommandLine(
            CommandLineIn(m_services.Model.SettingsDir, program, m_services.Launcher)));
}

LoadResult Form1::Load(OnSettingsFailure onFailure)
{
    MeasureMetrics();
    PlaceClockFace();
    IconImage(0).SetPicture(m_services.Art.Form1Buttons().ListImages(kPlaceholderIcon));
    IconImage(0).SetStretch(true);

    const LoadResult result =
        m_services.LoadSettings({[this] { LayoutBar(); }, [this] { LayoutEmptyBar(); }});
    if (result == LoadResult::Failed) {
        if (onFailure == OnSettingsFailure::LeaveUnlaidOut)
            return result;
        if (m_services.Model.VisibleCount > 0)
            LayoutBar();
        else
            LayoutEmptyBar();
    }
    const Registration registration = m_services.Desk.RegisterAppBar(Handle());
    if (!registration.Registered)
        m_services.Reporter.Warning(registration.Reason);
    return result;
}

void Form1::MeasureMetrics()
{
    BarModel& model = m_services.Model;
    model.ButtonSize = static_cast<std::int16_t>(Logo().Width());
    model.IconInset =
        static_cast<std::int16_t>(FloorDivide(ButtonImage(0).Width() - IconImage(0).Width(), 2));
    const TwipsPerPixel twips = m_services.Desk.Twips();
    model.TwipsPerPixelX = twips.X;
    model.TwipsPerPixelY = twips.Y;
    model.DayFieldLeft = static_cast<std::int16_t>(14 * model.TwipsPerPixelX);
    model.DayFieldWidth = static_cast<std::int16_t>(33 * model.TwipsPerPixelX);
}

void Form1::PlaceClockFace()
{
    const BarGeometry geometry = Geometry();
    MoveTo(Clock(), geometry.Clock);
    const ClockFacePlaces& at = geometry.ClockFace;
    m_controls.AmPmImage->Move(at.AmPmLeft, at.TimeRowTop);
    m_controls.Sign->Move(at.SignLeft, at.TimeRowTop);
    for (forms::Image* digit :
         {m_controls.Min2.get(), m_controls.Min1.get(), m_controls.Hour2.get(), m_controls.Hour1.get()})
        digit->SetTop(at.TimeRowTop);
    m_controls.Week->Move(at.WeekLeft, at.WeekTop);
    m_controls.Mon1->SetTop(at.DayTop);
    m_controls.Mon2->SetTop(at.DayTop);
    m_controls.Month->Move(at.MonthLeft, at.MonthTop);
}

// The bar stands on its monitor, which need not lie at the origin of the whole screen.
PixelRect Form1::MonitorArea() const
{
    return m_services.Desk.Monitor();
}

BarGeometry Form1::Geometry(BarState state, std::int32_t draggedTop) const
{
    return LayOutBarGeometry(m_services.Model, MonitorArea(), state, draggedTop);
}

void Form1::MoveTo(forms::Image& image, const TwipRect& place)
{
    image.Move(place.Left, place.Top);
}

void Form1::GiveTexturePictures(LogoChoice logo)
{
    const ImageList& buttons = m_services.Art.Form1Buttons();
    const TextureRow row = TextureRowFor(m_services.Model.Texture);
    const bool alternative = logo == LogoChoice::ByHiddenMode && m_services.Model.HiddenModeIsOn();
    Logo().SetPicture(buttons.ListImages(alternative ? row.AlternativeLogo : row.Logo));
    Clock().SetPicture(buttons.ListImages(row.ClockFace));
    Recycle().SetPicture(buttons.ListImages(row.Recycler));
    ButtonImage(0).SetPicture(buttons.ListImages(row.ButtonFace));
}

void Form1::PlaceClockButton(const BarGeometry& geometry)
{
    MoveTo(Clock(), geometry.Clock);
    MoveTo(ClockOverlay(), geometry.Clock);
    ClockOverlay().ZOrder(forms::ZPosition::Front);
}

// Where the texture line is empty the user buttons keep element 0's face, the Flat one.
void Form1::LayoutBar()
{
    const BarModel& model = m_services.Model;
    const BarGeometry geometry = Geometry(model.StartsTucked() ? BarState::Tucked : BarState::FullLength);
    m_iconLoads = std::make_unique<IconLoads>(m_services.Pics, m_services.Reporter);
    m_controls.ButtonImage.resize(1);
    m_controls.IconImage.resize(1);
    GiveTexturePictures(LogoChoice::ByHiddenMode);
    PlaceClockButton(geometry);
    MoveTo(ButtonImage(0), geometry.ButtonFaces.at(0));
    ShowIcon(IconImage(0), 0);
    MoveTo(IconImage(0), geometry.Icons.at(0));
    for (int slot = 1; slot < model.VisibleCount; ++slot)
        AddUserButton(slot, geometry);
    MoveTo(Recycle(), geometry.Recycle);
    Recycle().SetVisible(true);
    LabelBarButtons(m_controls, model); // before any icon, which may bring its entry's name, is shown
    m_iconLoads->WaitUpTo(kIconWaitBeforeShow);
    PlaceBar(geometry.Window.Top);
    ReserveBarSpace();
    PaintClockFace();
}

void Form1::AddUserButton(int slot, const BarGeometry& geometry)
{
    const auto at = static_cast<std::size_t>(slot);
    auto face = ButtonImage(0).CreateCopy(Window());
    MoveTo(*face, geometry.ButtonFaces.at(at));
    face->SetVisible(true);
    m_controls.ButtonImage.push_back(std::move(face));

    auto icon = IconImage(0).CreateCopy(Window());
    MoveTo(*icon, geometry.Icons.at(at));
    ShowIcon(*icon, slot);
    icon->SetVisible(true);
    icon->ZOrder(forms::ZPosition::Front);
    m_controls.IconImage.push_back(std::move(icon));
    WireUserButton(slot);
}

// The icon shows nothing until its picture arrives. The image is an element of this window, which owns the
// loads, so it outlives every hand-over.
// A button whose program is a desktop entry is called by the entry's Name, in the user's language, and
// shows its Icon when it has none of its own. Reading the entry may search the data folders, so the worker
// does it with the load, on copies; the stored name stays where the entry cannot be read or has no Name.
void Form1::ShowIcon(forms::Image& icon, int slot)
{
    const auto at = static_cast<std::size_t>(slot);
    const ButtonEntry& entry = m_services.Model.Entries.at(at);
    IconLoads::LocateNamed locate = [iconPath = entry.IconPath, program = entry.ProgramPath,
                                     folder = m_services.Model.SettingsDir,
                                     &programs = std::as_const(m_services.Launcher)] {
        const IconLoads::Found look = ReadEntryLook(CommandLineIn(folder, program, programs), programs);
        return IconLoads::Found {iconPath.empty() ? look.Path : IconPathIn(folder, iconPath, programs),
                                 look.Name};
    };
    icon.SetPicture(nullptr);
    const IconSize size {kIconPictureSide, forms::Screen::DevicePixelRatio()};
    m_iconLoads->StartNamed(std::move(locate), size,
                            [this, &icon, at](PicturePtr picture, const std::string& name) {
                                icon.SetPicture(std::move(picture));
                                if (!name.empty())
                                    NameUserButton(m_controls, at, name);
                            });
}

void Form1::LayoutEmptyBar()
{
    // The empty bar always shows the texture's ordinary logo, and always starts full-length.
    const BarGeometry geometry = Geometry(BarState::FullLength);
    GiveTexturePictures(LogoChoice::Ordinary);
    PlaceClockButton(geometry);
    MoveTo(Recycle(), geometry.Recycle);
    Recycle().SetVisible(true);
    LabelBarButtons(m_controls, m_services.Model);
    const TwipRect& window = geometry.WindowTwips;
    Move(window.Left, window.Top, window.Width, window.Height);
    PlaceBar(geometry.Window.Top);
    ReserveBarSpace();
    PaintClockFace();
}

void Form1::PaintClockFace()
{
    m_clockFace.UpdateClock();
    m_clockFace.UpdateDate();
}

// A count below zero (a screen too short for any user button) shows the three fixed buttons, as a count of
// zero does, instead of a window too short for them.
void Form1::PlaceBar(std::int32_t top)
{
    const BarGeometry geometry = Geometry(BarState::Dragged, top);
    const PixelRect& window = geometry.Window;
    m_services.Desk.SetWindowPos(Handle(), window.Left, window.Top, window.Width, window.Height,
                                 Stacking::TopMost);
    m_position = top >= geometry.TuckedTop ? BarState::Tucked : BarState::FullLength;
    m_placedWindow = window;
    FollowClockView();
}

void Form1::PlaceAt(BarState position)
{
    PlaceBar(Geometry(position).Window.Top);
    ReserveBarSpace();
}

// The space is reserved where the bar stands when a layout or a drag is over, not at every drag step, so
// that other windows do not jump while the bar slides.
void Form1::ReserveBarSpace()
{
    Desktop& desk = m_services.Desk;
    desk.ReserveSpace(Handle(), Geometry(BarState::Dragged, desk.WindowTop(Handle())).Window);
}

void Form1::LaunchButton(int slot)
{
    m_flash.Launch(slot);
}

// The one wiring of the command table: each event that the table names for a control runs the first of
// its bindings that holds. No two bindings of one event hold at once, so no command runs after another in
// the same event.
void Form1::WireCommands(BarControl control, forms::Image& image, int slot)
{
    const auto bound = [control](MouseGesture gesture) {
        return std::ranges::any_of(kBarMouseCommands, [&](const MouseBinding& binding) {
            return binding.Control == control && binding.Gesture == gesture;
        });
    };
    const auto handler = [this, control, slot](MouseGesture gesture) {
        return [this, control, slot, gesture](const forms::MouseArgs& args) {
            RunCommand(control, gesture, args.Button, slot);
        };
    };
    if (bound(MouseGesture::DoubleClick))
        image.DblClick = [this, control, slot] { RunCommand(control, MouseGesture::DoubleClick, 0, slot); };
    if (bound(MouseGesture::Press))
        image.MouseDown = handler(MouseGesture::Press);
    if (bound(MouseGesture::Move))
        image.MouseMove = handler(MouseGesture::Move);
    if (bound(MouseGesture::Release))
        image.MouseUp = handler(MouseGesture::Release);
}

// The face and the icon of a user button take the same commands for the same entry.
void Form1::WireUserButton(int slot)
{
    WireCommands(BarControl::ButtonFace, ButtonImage(slot), slot);
    WireCommands(BarControl::ButtonIcon, IconImage(slot), slot);
}

void Form1::RunCommand(BarControl control, MouseGesture gesture, int button, int slot)
{
    const bool dragUnderWay = m_services.Model.DragState != 0;
    for (const MouseBinding& binding : kBarMouseCommands) {
        if (binding.Control == control && binding.Gesture == gesture &&
            ConditionHolds(binding.When, button, dragUnderWay)) {
            Run(binding.Command, button, slot);
            return;
        }
    }
}

void Form1::Run(BarCommand command, int button, int slot)
{
    BarModel& model = m_services.Model;
    switch (command) {
    case BarCommand::StartFileManager:
        ReportStart(m_services.Launcher.StartFileManager());
        return;
    case BarCommand::StartDateTimeSettings:
        ReportStart(m_services.Launcher.StartDateTimeSettings());
        return;
    case BarCommand::LaunchButton:
        LaunchButton(slot);
        return;
    case BarCommand::ShowConfigCentred:
        m_services.ShowConfigCentred();
        return;
    case BarCommand::ArmDrag:
        LogoDrag::Press(model, button, m_services.Desk.CursorPos());
        return;
    case BarCommand::DragStep:
        DragTheBar();
        return;
    case BarCommand::EndDrag: {
        const bool dragged = model.DragState > 1;
        LogoDrag::Release(model, button);
        if (dragged && model.DragState == 0)
            ReserveBarSpace();
        return;
    }
    }
}

void Form1::DragTheBar()
{
    Desktop& desk = m_services.Desk;
    const BarGeometry geometry = Geometry();
    const DragLimits limits {geometry.FullLengthTop, geometry.TuckedTop, MonitorArea().Height};
    if (const auto top = LogoDrag::Move(m_services.Model, desk.CursorPos(), desk.WindowTop(Handle()), limits))
        PlaceBar(*top);
}

void Form1::ReportStart(const StartResult& result)
{
    if (!result.Started)
        m_services.Reporter.Failure(kFailureTitle, result.Reason);
}

} // namespace mastline
