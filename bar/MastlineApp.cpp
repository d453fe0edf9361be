// MastlineApp.cpp: the application object and what it does for the configuration dialog.
#include "bar/MastlineApp.h"

#include "bar/DialogCentring.h"
#include "bar/Form1.h"
#include "bar/SettingsWatch.h"
#include "configdialog/ConfigDialog.h"
#include "configdialog/ConfigForm.h"
#include "configdialog/DroppedEntry.h"
#include "forms/Form.h"
#include "platform/Desktop.h"
#include "platform/Quoted.h"
#include "platform/Report.h"

#include <QCoreApplication>

namespace mastline {
namespace {

constexpr const char* kSettingsTitle = "Mastline settings";

// A reading that the user did not ask for must not stop them in their work: what it finds goes to stderr.
class WarningsOnly : public Report {
public:
    explicit WarningsOnly(Report& report) : m_report(report) {}
    void Failure(const std::string&, const std::string& sentence) override
    {
        m_report.Warning(sentence + " Until it can be read, the bar keeps what it shows.");
    }
    void Warning(const std::string& sentence) override { m_report.Warning(sentence); }
    void Notice(const std::string&, const std::string& sentence) override { m_report.Warning(sentence); }
    // A reading asks nothing.
    Answer Ask(const std::string&, const std::string&, const std::string&, const std::string&) override
    {
        return Answer::None;
    }

private:
    Report& m_report;
};

} // namespace

MastlineApp::MastlineApp(AppServices services) : m_services(std::move(services)) {}

MastlineApp::~MastlineApp()
{
    // The dialog refers to the bar through this object, so it goes first.
    m_dialog.reset();
    m_released.clear();
    m_form1.reset();
}

bool MastlineApp::Start()
{
    m_services.Desk.OnMonitorsChanged([this] { MonitorsChanged(); });
    m_form1 = MakeBar();
    if (m_form1->Load(OnSettingsFailure::LeaveUnlaidOut) == LoadResult::Failed)
        return false;
    m_watch = std::make_unique<SettingsWatch>(SettingsPath(m_model), m_services.Timers,
                                              [this] { FollowSettingsFile(); });
    if (!m_watch->Problem().empty())
        m_services.Reporter.Warning("Changes that other programs make to " + SettingsPath(m_model) +
                                    " are not followed while the bar runs: " + m_watch->Problem() +
                                    ". The bar still reads the file when it starts and after OK or Apply; if "
                                    "inotify's limits are reached, raise fs.inotify.max_user_instances or "
                                    "max_user_watches.");
    return true;
}

// While the dialog is open the bar is disabled; a right click on it still brings the dialog back, which a
// window manager may have minimised or buried, since nothing else on the screen leads to it.
std::unique_ptr<Form1> MastlineApp::MakeBar(BarSource source)
{
    auto bar = std::make_unique<Form1>(Form1Services {
        m_model, m_art, m_services.Desk, m_services.Launcher, m_services.Pics, m_services.Time,
        m_services.Reporter, m_clockMemory, m_services.Timers,
        [this, source](const BarLayouts& layouts) {
            return source == BarSource::Model ? LayOutModel(layouts) : ReadSettings(0, layouts);
        },
        [this] { ShowConfigCentred(); }});
    bar->MouseUpWhileDisabled = [this](const forms::MouseArgs& args) {
        if (args.Button == forms::kRightButton)
            BringDialogBack();
    };
    bar->FilesDropped = [this](const forms::DroppedItems& items) { AddDroppedFile(items); };
    return bar;
}

// The dialog opens only when there is an entry to show in it; the entry is not saved until OK or Apply.
void MastlineApp::AddDroppedFile(const forms::DroppedItems& items)
{
    const DropResult result = EntryForDrop(items.UriList, m_model.EntryCount, m_services.Launcher);
    if (!result.Entry) {
        m_services.Reporter.Failure(kDropTitle, result.Problem);
        return;
    }
    ShowConfigCentred();
    m_dialog->AddEntry(*result.Entry);
}

void MastlineApp::BringDialogBack()
{
    if (m_dialog)
        m_dialog->BringToFront();
}

LoadResult MastlineApp::ReadSettings(std::int16_t reloadOnly, const BarLayouts& layouts)
{
    SettingsStamp stamp;
    const SettingsContext context {.Reporter = m_services.Reporter,
                                   .ScreenHeightTwips = [this] { return ScreenHeightTwips(); },
                                   .CurrentDirectory = m_services.CurrentDirectory,
                                   .FileService = m_services.FileService,
                                   .ReadStamp = &stamp};
    const LoadResult result = LoadSettings(m_model, reloadOnly, context, layouts);
    if (result == LoadResult::Failed)
        return result;
    m_modelStamp = stamp;
    if (reloadOnly != 1)
        m_barStamp = m_seenStamp = stamp;
    return result;
}

// The layout that LoadSettings would end with, for a model that was just read.
LoadResult MastlineApp::LayOutModel(const BarLayouts& layouts) const
{
    const std::function<void()>& layout =
        m_model.VisibleCount > 0 ? layouts.LayoutBar : layouts.LayoutEmptyBar;
    if (layout)
        layout();
    return LoadResult::Read;
}

int MastlineApp::ScreenWidthTwips() const
{
    return m_services.Desk.ScreenWidthPixels() * m_services.Desk.Twips().X;
}

int MastlineApp::ScreenHeightTwips() const
{
    return m_services.Desk.ScreenHeightPixels() * m_services.Desk.Twips().Y;
}

void MastlineApp::ShowConfigCentred()
{
    if (!m_dialog)
        m_dialog = std::make_unique<ConfigDialog>(
            DialogServices {m_model, m_art, m_services.Pics, m_services.Launcher, m_services.Reporter,
                            m_services.FileService, *this, m_services.ChooseFile});
    forms::Form& dialog = m_dialog->EnsureLoaded();
    if (m_form1 && !dialog.IsShown())
        m_services.Desk.MarkSecondaryWindow(dialog.Handle(), m_form1->Handle());
    const ScreenRect monitor = m_services.Desk.Monitor();
    const TwipsPerPixel twips = m_services.Desk.Twips();
    CentreAndShow(dialog, ScreenWidthTwips(), ScreenHeightTwips(), monitor.Left * twips.X,
                  monitor.Top * twips.Y);
}

MastlineApp::OutsideLaunch MastlineApp::LaunchFromOutside(int number)
{
    if (!m_form1 || !m_form1->Enabled() || (m_dialog && m_dialog->IsLoaded()))
        return OutsideLaunch::Busy;
    if (number < 1 || number > m_model.VisibleCount)
        return OutsideLaunch::NoSuchButton;
    m_form1->LaunchButton(number - 1);
    return OutsideLaunch::Started;
}

void MastlineApp::SetBarEnabled(bool enabled)
{
    if (m_form1)
        m_form1->SetEnabled(enabled);
    // A change held while the dialog was open is looked at once it has closed.
    if (enabled && m_changeHeld && m_watch)
        m_watch->Nudge();
}

int MastlineApp::BarIconWidth() const
{
    return m_form1 ? m_form1->IconImage(0).Width() : 0;
}
int MastlineApp::BarIconHeight() const
{
    return m_form1 ? m_form1->IconImage(0).Height() : 0;
}

// The open dialog was transient for the window just destroyed, so it is tied to the new one.
void MastlineApp::ReloadBar()
{
    RebuildBar(BarSource::SettingsFile);
}

void MastlineApp::RebuildBar(BarSource source)
{
    m_form1.reset();
    // A monitor of another scale: the new bar shows the art drawn for it, not Qt's scaling of the old.
    m_art.FollowScreenScale();
    m_form1 = MakeBar(source);
    m_form1->Load(OnSettingsFailure::LayOutModel);
    if (ConfigForm* form = m_dialog ? m_dialog->LoadedForm() : nullptr)
        m_services.Desk.MarkSecondaryWindow(form->Handle(), m_form1->Handle());
}

// The bar is laid out again as a reload does, keeping where it stood. While the dialog is open the model
// holds its unsaved edits, so the bar only moves to its monitor, as it is.
void MastlineApp::MonitorsChanged()
{
    if (!m_form1)
        return;
    const BarState position = m_form1->Position();
    if (!(m_dialog && m_dialog->IsLoaded()))
        ReloadBar();
    m_form1->PlaceAt(position);
}

bool MastlineApp::ReloadSettingsOnly()
{
    return ReadSettings(1, BarLayouts {}) != LoadResult::Failed;
}

// The dialog calls this from its own handlers, so the object may only go once they have returned.
void MastlineApp::ReleaseDialog()
{
    if (!m_dialog)
        return;
    m_released.push_back(std::move(m_dialog));
    m_later.Run([this] { m_released.clear(); });
}

void MastlineApp::ShutDown()
{
    QCoreApplication::exit(0);
}

// Only a file that holds other bytes than the model was read from is asked about: a file that is gone or
// cannot be read has nothing in it to lose, and the save reports its own failures.
bool MastlineApp::MaySaveSettings()
{
    const std::string path = SettingsPath(m_model);
    const SettingsStamp now = StampOfFile(path, m_services.FileService);
    if (now.What != SettingsStamp::Kind::Bytes || now == m_modelStamp)
        return true;
    const Report::Answer answer = m_services.Reporter.Ask(
        kSettingsTitle,
        "The settings file " + Quoted(path) +
            " was changed by another program since the bar read it. Save the dialog's settings over it, or "
            "keep the file as it is and show what it holds in the dialog?",
        "Save over it", "Keep the file");
    if (answer == Report::Answer::First)
        return true;
    if (answer == Report::Answer::Second && m_dialog && m_dialog->LoadFromFile())
        ShowConfigCentred();
    return false;
}

bool MastlineApp::SettingsChangeWaiting() const
{
    return m_watch && m_watch->Waiting();
}

// The file is compared with what the bar shows, so that the bar's own saves, a touch and another file of
// the folder reload nothing; a state of the file that was told of already is not told again.
void MastlineApp::FollowSettingsFile()
{
    if (m_dialog && m_dialog->IsLoaded()) {
        m_changeHeld = true;
        return;
    }
    m_changeHeld = false;
    const SettingsStamp now = StampOfFile(SettingsPath(m_model), m_services.FileService);
    if (now == m_barStamp || now == m_seenStamp) {
        m_seenStamp = now;
        return;
    }
    m_seenStamp = now;
    if (now.What == SettingsStamp::Kind::Missing)
        SayFileIsGone();
    else
        ReloadChangedFile();
}

// Read into a copy first: a file half-way through an editor's save, or removed, leaves the model, and with
// it the bar, as they are.
void MastlineApp::ReloadChangedFile()
{
    WarningsOnly warnings(m_services.Reporter);
    SettingsStamp stamp;
    BarModel read = m_model;
    const SettingsContext context {.Reporter = warnings,
                                   .ScreenHeightTwips = [this] { return ScreenHeightTwips(); },
                                   .CurrentDirectory = m_services.CurrentDirectory,
                                   .FileService = m_services.FileService,
                                   .ReadStamp = &stamp};
    const LoadResult result = LoadSettings(read, 1, context, BarLayouts {});
    if (result == LoadResult::FirstStart)
        SayFileIsGone();
    if (result != LoadResult::Read)
        return;
    m_model = read;
    m_modelStamp = m_barStamp = m_seenStamp = stamp;
    RebuildBar(BarSource::Model);
}

void MastlineApp::SayFileIsGone()
{
    if (m_watch && !m_watch->FolderExists())
        m_services.Reporter.Warning(
            "The settings folder " + Quoted(m_model.SettingsDir) +
            " was removed; the bar keeps what it shows, and follows its settings file "
            "again when the folder is back.");
    else
        m_services.Reporter.Warning(
            "The settings file " + Quoted(SettingsPath(m_model)) +
            " was removed; the bar keeps what it shows. Press OK in the configuration "
            "dialog to write it again.");
}

} // namespace mastline
