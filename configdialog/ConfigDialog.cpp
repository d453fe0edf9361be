// ConfigDialog.cpp: the dialog object's loading and unloading and its four commands.
#include "configdialog/ConfigDialog.h"

#include "configdialog/ConfigForm.h"
#include "configdialog/DialogHost.h"
#include "settings/SettingsFile.h"

#include <utility>

namespace mastline {

ConfigDialog::ConfigDialog(DialogServices services) : m_services(std::move(services)) {}

ConfigDialog::~ConfigDialog() = default;

forms::Form& ConfigDialog::EnsureLoaded()
{
    if (!m_form)
        Load();
    return *m_form;
}

bool ConfigDialog::IsLoaded() const
{
    return m_form != nullptr;
}

void ConfigDialog::Load()
{
    KeepSettings();
    m_form = std::make_unique<ConfigForm>(m_services, m_flags);
    m_form->Command1().Click = [this] { OK(); };
    m_form->Command2().Click = [this] { Apply(); };
    m_form->Command3().Click = [this] { Cancel(); };
    m_form->Command4().Click = [this] { ShutDown(); };
    m_form->CloseBox = [this] { CloseBox(); };
    m_form->Load();
}

// The window goes at once; its controls are destroyed when control returns to the event loop, since this
// runs inside one of their handlers.
void ConfigDialog::Unload()
{
    RunUnloadEvent();
    PutAway(std::move(m_form));
}

void ConfigDialog::PutAway(std::unique_ptr<ConfigForm> form)
{
    form->Hide();
    m_unloading = std::move(form);
    m_later.Run([this] { m_unloading.reset(); });
}

void ConfigDialog::AddEntry(const ButtonEntry& filled)
{
    EnsureLoaded();
    m_form->ShowButtonPage();
    m_form->ButtonList().AddEntry(filled);
}

void ConfigDialog::BringToFront()
{
    if (m_form)
        m_form->BringToFront();
}

// The window is built again rather than refilled: its pages then start as at an opening, with every
// control as created.
bool ConfigDialog::LoadFromFile()
{
    if (!m_services.Host.ReloadSettingsOnly())
        return false;
    PutAway(std::move(m_form));
    Load();
    return true;
}

// The Unload event: the model is read back from the file, which drops every edit not saved, and the bar
// takes the mouse again. A file that cannot be read has been reported; the model then goes back to what
// was last read or saved, which drops the edits all the same.
void ConfigDialog::RunUnloadEvent()
{
    if (!m_services.Host.ReloadSettingsOnly())
        RestoreKept();
    m_services.Host.SetBarEnabled(true);
}

// Only what the file holds is kept and put back; the layout metrics and the drag belong to the bar as it
// stands.
void ConfigDialog::KeepSettings()
{
    m_kept = m_services.Model;
    m_keptVisibleCount = m_services.Model.VisibleCount;
}

void ConfigDialog::RestoreKept()
{
    static_cast<BarSettings&>(m_services.Model) = m_kept;
    m_services.Model.VisibleCount = m_keptVisibleCount;
}

// A save that fails has been reported with its reason; the dialog stays open with every edit, and the bar
// is not rebuilt, so nothing of the user's work is lost. A save the host holds back (the file changed on
// disk and the user keeps it) writes nothing either.
bool ConfigDialog::Save()
{
    if (!m_services.Host.MaySaveSettings())
        return false;
    const AppearanceOptions options = m_form->Appearance().Options();
    if (!SaveSettings(m_services.Model, options, m_services.Reporter, m_services.FileService))
        return false;
    // Texture and start state live in the option buttons until the file is read back.
    KeepSettings();
    const SettingsValues saved = SavedValues(m_services.Model, options);
    m_kept.Texture = saved.Texture;
    m_kept.StartupState = saved.StartupState;
    return true;
}

void ConfigDialog::OK()
{
    if (!Save())
        return;
    DialogHost& host = m_services.Host;
    Unload();
    // The host releases this object; nothing of it is used after this call.
    host.ReleaseDialog();
    host.ReloadBar();
    host.SetBarEnabled(true);
}

void ConfigDialog::Apply()
{
    if (!Save())
        return;
    m_services.Host.ReloadBar();
    KeepSettings(); // the model now holds what the rebuilt bar read back
    m_services.Host.SetBarEnabled(false);
    m_form->About().ResetAfterApply();
}

// The unload's own reading of the file is Cancel's: reading it twice would report a failure twice.
void ConfigDialog::Cancel()
{
    DialogHost& host = m_services.Host;
    Unload();
    host.ReleaseDialog();
}

// The close box unloads the window but keeps this object, and with it the list editor's flags.
void ConfigDialog::CloseBox()
{
    Unload();
}

// Ends the program at once: no unload step runs, nothing is read or written.
void ConfigDialog::ShutDown()
{
    m_services.Host.ShutDown();
}

} // namespace mastline
