// AboutPage.cpp: the about page's controls and the application of the hidden mode's view.
#include "configdialog/AboutPage.h"

#include "art/Catalogue.h"

namespace mastline {
namespace {

// The product's notice, one line per label, top to bottom.
constexpr std::array<const char*, 5> kNoticeLines {
    "Mastline Beta launcher bar",
    "Version " MASTLINE_VERSION,
    "Copyright (c) 2026 The Mastline developers",
    "Made with C++ and Qt for the X11 desktop",
    "Right-click the bar to configure it.",
};

} // namespace

AboutPage::AboutPage(QWidget& parent, std::int16_t& hiddenMode, const Catalogue& art, forms::Form& window)
    : m_art(art), m_window(window), m_switch(hiddenMode), m_image1(parent), m_label10(parent),
      m_text4(parent), m_text5(parent), m_command5(parent)
{
    m_image1.Move(75, 225, 960, 960);
    const int tops[] = {150, 375, 600, 825, 1200};
    for (std::size_t line = 0; line < m_notice.size(); ++line) {
        m_notice[line] = std::make_unique<forms::Label>(parent);
        m_notice[line]->Move(1275, tops[line], 4965, 240);
        m_notice[line]->SetFont("Arial", 9, true);
        m_notice[line]->SetCaption(kNoticeLines[line]);
    }
    m_label10.Move(75, 2625, 6165, 390);
    m_label10.SetFont("Arial", 15.75, true);
    m_label10.SetCaption(m_switch.View().Label10);
    // No label stands beside the two boxes, so screen readers get a name of their own for each.
    const struct {
        forms::TextBox& box;
        int top;
        const char* name;
    } boxes[] = {{m_text4, 3150, "First magic word"}, {m_text5, 3525, "Second magic word"}};
    for (const auto& entry : boxes) {
        entry.box.Move(75, entry.top, 4215, 315);
        entry.box.SetBackColor(255, 224, 192);
        entry.box.SetAccessibleName(entry.name);
    }
    m_command5.Move(4350, 3150, 1890, 690);
    m_command5.SetCaption(m_switch.View().Command5);
    m_command5.Click = [this] { Run([this] { m_switch.Press(); }); };
}

void AboutPage::Load()
{
    Run([this] { m_switch.Load(); });
}

void AboutPage::ResetAfterApply()
{
    Run([this] { m_switch.ResetAfterApply(); });
}

void AboutPage::Run(const std::function<void()>& operation)
{
    m_switch.SetWords(m_text4.Text(), m_text5.Text());
    operation();
    ApplyView();
}

void AboutPage::ApplyView()
{
    const AboutView& view = m_switch.View();
    m_label10.SetCaption(view.Label10);
    m_command5.SetCaption(view.Command5);
    m_window.SetCaption(view.DialogCaption);
    if (view.Logo > 0 &&
        !(m_image1.Picture() && m_image1.Picture()->IsFrom(m_art.Form1Buttons().Name(), view.Logo)))
        m_image1.SetPicture(m_art.Form1Buttons().ListImages(view.Logo));
    m_text4.SetText(view.Text4);
    m_text5.SetText(view.Text5);
    m_text4.SetEnabled(view.InputsEnabled);
    m_text5.SetEnabled(view.InputsEnabled);
    m_command5.SetEnabled(view.InputsEnabled);
}

} // namespace mastline
