// ConfigDialog.cpp: the dialog object's loading and unloading and its four commands.
#include "configdialog/ConfigDialog.h"

#include "configdialog/ConfigForm.h"
#include "configdialog/DialogHost.h"
#include "settings/SettingsFile.h"

#include <QObject>
#include <QTimer>

namespace mastline {

ConfigDialog::ConfigDialog(DialogServices services)
    : m_services(services), m_eventContext(std::make_unique<QObject>())
{
}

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
    m_form->Hide();
    m_unloading = std::move(m_form);
    QTimer::singleShot(0, m_eventContext.get(), [this] { m_unloading.reset(); });
}

// The Unload event: the model is read back from the file, which drops every edit not saved, and the bar
// takes the mouse again. A file that cannot be read has been reported, and the model keeps its state.
void ConfigDialog::RunUnloadEvent()
{
    m_services.Host.ReloadSettingsOnly();
    m_services.Host.SetBarEnabled(true);
}

// A save that fails has been reported with its reason; the dialog stays open with every edit, and the bar
// is not rebuilt, so nothing of the user's work is lost.
bool ConfigDialog::Save()
{
    return SaveSettings(m_services.Model, m_form->Appearance().Options(), m_services.Reporter);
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
    m_services.Host.SetBarEnabled(false);
    m_form->About().ResetAfterApply();
}

void ConfigDialog::Cancel()
{
    DialogHost& host = m_services.Host;
    host.ReloadSettingsOnly();
    host.SetBarEnabled(true);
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
