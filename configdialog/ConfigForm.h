// ConfigForm.h: the window "Config": the tab strip, the three page panels and the four command buttons.
#pragma once

#include "configdialog/AboutPage.h"
#include "configdialog/AppearancePage.h"
#include "configdialog/ButtonListPage.h"
#include "configdialog/ConfigDialog.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/PictureBox.h"
#include "forms/TabStrip.h"

namespace mastline {

inline constexpr int kDialogWidth = 7035; // twips, set at every load
inline constexpr int kDialogHeight = 5955;

// Built with every control as created; Load runs the load steps. The commands' Click handlers are the
// dialog object's, which loads and unloads this window.
class ConfigForm : public forms::Form {
public:
    ConfigForm(const DialogServices& services, EditorFlags& flags);

    // The Load event: disables the bar and sets up the three pages from the model.
    void Load();
    // Chooses the "Button Configuration" tab and shows its page, as a click on the tab does.
    void ShowButtonPage();

    AppearancePage& Appearance() { return m_appearance; }
    ButtonListPage& ButtonList() { return m_buttonList; }
    AboutPage& About() { return m_about; }
    forms::TabStrip& TabStrip1() { return m_tabStrip1; }
    forms::PictureBox& GeneralTab() { return m_generalTab; }
    forms::PictureBox& ButtonTab() { return m_buttonTab; }
    forms::PictureBox& AboutTab() { return m_aboutTab; }
    forms::CommandButton& Command1() { return m_command1; } // "OK"
    forms::CommandButton& Command2() { return m_command2; } // "Apply"
    forms::CommandButton& Command3() { return m_command3; } // "Cancel"
    forms::CommandButton& Command4() { return m_command4; } // "ShutDown "

private:
    void BuildTabs();
    void BuildCommands();
    void TabClick();
    void ShowPage(forms::PictureBox& page);

    DialogServices m_services;
    forms::TabStrip m_tabStrip1;
    forms::PictureBox m_generalTab;
    forms::PictureBox m_buttonTab;
    forms::PictureBox m_aboutTab;
    AppearancePage m_appearance;
    ButtonListPage m_buttonList;
    AboutPage m_about;
    forms::CommandButton m_command4;
    forms::CommandButton m_command2;
    forms::CommandButton m_command3;
    forms::CommandButton m_command1;
};

} // namespace mastline
