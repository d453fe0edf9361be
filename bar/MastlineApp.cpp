// MastlineApp.cpp: the application object and what it does for the configuration dialog.
#include "bar/MastlineApp.h"

#include "bar/DialogCentring.h"
#include "bar/Form1.h"
#include "configdialog/ConfigDialog.h"
#include "configdialog/ConfigForm.h"
#include "configdialog/DroppedEntry.h"
#include "platform/Desktop.h"
#include "platform/Report.h"
#include "platform/forms/Form.h"

#include <QCoreApplication>

namespace mastline {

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
    return m_form1->Load(OnSettingsFailure::LeaveUnlaidOut) != LoadResult::Failed;
}

// While the dialog is open the bar is disabled; a right click on it still brings the dialog back, which a
// window manager may have minimised or buried, since nothing else on the screen leads to it.
std::unique_ptr<Form1> MastlineApp::MakeBar()
{
    auto bar = std::make_unique<Form1>(
        Form1Services {m_model, m_art, m_services.Desk, m_services.Launcher, m_services.Pics, m_services.Time,
                       m_services.Reporter, m_clockMemory, m_services.Timers,
                       [this](const BarLayouts& layouts) { return ReadSettings(0, layouts); },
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
    const DropResult result = EntryForDrop(items.UriList, m_model.EntryCount);
    if (!result.Entry) {
        m_services.Reporter.Failure(kDropTitle, result.Problem);
        return;
    }
    ShowConfigCentred();
    ConfigForm* form = m_dialog->LoadedForm();
    form->ShowButtonPage();
    form->ButtonList().AddEntry(*result.Entry);
}

void MastlineApp::BringDialogBack()
{
    if (ConfigForm* form = m_dialog ? m_dialog->LoadedForm() : nullptr)
        form->BringToFront();
}

LoadResult MastlineApp::ReadSettings(std::int16_t reloadOnly, const BarLayouts& layouts)
{
    const SettingsContext context {m_services.Reporter, [this] { return ScreenHeightTwips(); },
                                   m_services.CurrentDirectory};
    return LoadSettings(m_model, reloadOnly, context, layouts);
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
        m_dialog = std::make_unique<ConfigDialog>(DialogServices {
            m_model, m_art, m_services.Pics, m_services.Reporter, *this, m_services.ChooseFile});
    forms::Form& dialog = m_dialog->EnsureLoaded();
    if (m_form1 && !dialog.IsShown())
        m_services.Desk.MarkSecondaryWindow(dialog.Handle(), m_form1->Handle());
    const ScreenRect monitor = m_services.Desk.Monitor();
    const TwipsPerPixel twips = m_services.Desk.Twips();
    CentreAndShow(dialog, ScreenWidthTwips(), ScreenHeightTwips(), monitor.Left * twips.X,
                  monitor.Top * twips.Y);
}

void MastlineApp::SetBarEnabled(bool enabled)
{
    if (m_form1)
        m_form1->SetEnabled(enabled);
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
    m_form1.reset();
    m_form1 = MakeBar();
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

} // namespace mastline
