// ConfigForm.cpp: the dialog window's controls, its load steps and the switching of pages.
#include "configdialog/ConfigForm.h"

#include "art/Catalogue.h"
#include "configdialog/DialogHost.h"
#include "forms/ControlStyle.h"

namespace mastline {

ConfigForm::ConfigForm(const DialogServices& services, EditorFlags& flags)
    : forms::Form(forms::FormStyle::FixedDialog), m_services(services), m_tabStrip1(Window()),
      m_generalTab(Window()), m_buttonTab(Window()), m_aboutTab(Window()),
      m_appearance(m_generalTab.Inner(), services.Art),
      m_buttonList(m_buttonTab.Inner(), services.Model, flags, services.Art, services.Pics, services.Launcher,
                   services.Reporter, services.ChooseFile),
      m_about(m_aboutTab.Inner(), services.Model.HiddenMode, services.Art, *this), m_command4(Window()),
      m_command2(Window()), m_command3(Window()), m_command1(Window())
{
    SetCaption(kDialogCaption);
    SetIcon(services.Art.DialogIcon());
    // The dialog's own face for every control without a font of its own: small, so that the given
    // widths hold their captions.
    forms::ApplyFont(Window(), "Arial", 8, false);
    BuildTabs();
    BuildCommands();
}

void ConfigForm::BuildTabs()
{
    m_tabStrip1.Move(150, 75, 6645, 4890);
    m_tabStrip1.AddTab("Appearance", "Configures general appearances");
    m_tabStrip1.AddTab("Button Configuration", "Configures the buttons");
    m_tabStrip1.AddTab("About", "Hidden Treasure...");
    m_tabStrip1.Click = [this] { TabClick(); };
    // GeneralTab and AboutTab are brought to ButtonTab's place when the window loads.
    m_generalTab.Move(0, 0, 6375, 4335);
    m_buttonTab.Move(225, 450, 6495, 4410);
    m_buttonTab.SetVisible(false);
    m_aboutTab.Move(0, 0, 6315, 4365);
}

void ConfigForm::BuildCommands()
{
    const struct {
        forms::CommandButton& button;
        int left, width;
        const char* caption;
    } commands[] = {{m_command4, 675, 1455, "ShutDown "},
                    {m_command2, 2280, 1455, "Apply"},
                    {m_command3, 3825, 1455, "Cancel"},
                    {m_command1, 5400, 1335, "OK"}};
    for (const auto& entry : commands) {
        entry.button.Move(entry.left, 5025, entry.width, 375);
        entry.button.SetCaption(entry.caption);
    }
    m_command3.SetCancel(true); // Escape cancels, as the close box does
}

void ConfigForm::Load()
{
    DialogHost& host = m_services.Host;
    host.SetBarEnabled(false);
    m_buttonList.SetIconBoxSize(host.BarIconWidth(), host.BarIconHeight());
    SetHeight(kDialogHeight);
    SetWidth(kDialogWidth);
    m_generalTab.Move(m_buttonTab.Left(), m_buttonTab.Top());
    m_aboutTab.Move(m_buttonTab.Left(), m_buttonTab.Top());
    m_generalTab.SetVisible(true);
    m_buttonTab.SetVisible(false);
    m_aboutTab.SetVisible(false);
    m_generalTab.ZOrder(forms::ZPosition::Front);
    m_buttonList.FillList();
    m_appearance.Load(m_services.Model);
    m_about.Load();
    m_buttonList.AssignFlags();
}

void ConfigForm::TabClick()
{
    switch (m_tabStrip1.SelectedIndex()) {
    case 1:
        ShowPage(m_generalTab);
        break;
    case 2:
        ShowPage(m_buttonTab);
        break;
    case 3:
        ShowPage(m_aboutTab);
        break;
    default:
        break;
    }
}

void ConfigForm::ShowButtonPage()
{
    m_tabStrip1.SetSelectedIndex(2);
    ShowPage(m_buttonTab);
}

void ConfigForm::ShowPage(forms::PictureBox& page)
{
    for (forms::PictureBox* other : {&m_generalTab, &m_buttonTab, &m_aboutTab})
        if (other != &page)
            other->SetVisible(false);
    page.SetVisible(true);
    page.ZOrder(forms::ZPosition::Front);
}

} // namespace mastline
