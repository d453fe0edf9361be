// AppearancePage.cpp: the appearance page's controls and its two option arrays.
#include "configdialog/AppearancePage.h"

#include "art/Catalogue.h"
#include "configdialog/AppearanceChoice.h"
#include "model/Texture.h"

namespace mastline {

AppearancePage::AppearancePage(QWidget& parent, const Catalogue& art)
    : m_art(art), m_frame3(parent), m_clockVerify(m_frame3.Inner()), m_check2(m_frame3.Inner()),
      m_recycleVerify(m_frame3.Inner()), m_check3(m_frame3.Inner()), m_frame2(parent), m_frame1(parent),
      m_buttonSample(m_frame1.Inner())
{
    BuildDefaultButtons();
    BuildStartState();
    BuildTexture();
}

// The clock and the recycler are always on the bar: ticked, and disabled with their frame from creation so
// that nothing can clear them.
void AppearancePage::BuildDefaultButtons()
{
    m_frame3.Move(75, 75, 2775, 4215);
    m_frame3.SetCaption("Default Buttons");
    m_clockVerify.Move(1500, 1095, 960, 960);
    m_clockVerify.SetPicture(m_art.Form1Buttons().ListImages(kMetalClockFace));
    m_check2.Move(225, 1500, 1215, 195);
    m_check2.SetCaption("Clock");
    m_check2.SetValue(1);
    m_check2.SetEnabled(false);
    m_recycleVerify.Move(1500, 2055, 960, 960);
    m_recycleVerify.SetPicture(m_art.Form1Buttons().ListImages(kMetalRecyclerVariant));
    m_check3.Move(225, 2475, 1215, 195);
    m_check3.SetCaption("Recycler");
    m_check3.SetValue(1);
    m_check3.SetEnabled(false);
    m_frame3.SetEnabled(false);
}

void AppearancePage::BuildStartState()
{
    m_frame2.Move(3000, 75, 3330, 2565);
    m_frame2.SetCaption("Mastline Starts...");
    const struct {
        int left, top, width, height;
        const char* caption;
    } options[] = {{975, 825, 1215, 315, "Full-Length"}, {975, 1350, 1290, 315, "Tucked Away"}};
    for (std::size_t i = 0; i < m_option2.size(); ++i) {
        m_option2[i] = std::make_unique<forms::OptionButton>(m_frame2.Inner());
        m_option2[i]->Move(options[i].left, options[i].top, options[i].width, options[i].height);
        m_option2[i]->SetCaption(options[i].caption);
    }
}

void AppearancePage::BuildTexture()
{
    m_frame1.Move(3000, 2700, 3345, 1590);
    m_frame1.SetCaption("Button Texture");
    const struct {
        int left, top, width, height;
        std::string_view caption;
    } options[] = {{240, 450, 1575, 255, kFlatTexture},
                   {240, 750, 1575, 255, kMetalTexture},
                   {240, 1080, 1695, 255, kMarbleTexture}};
    for (std::size_t i = 0; i < m_option1.size(); ++i) {
        m_option1[i] = std::make_unique<forms::OptionButton>(m_frame1.Inner());
        m_option1[i]->Move(options[i].left, options[i].top, options[i].width, options[i].height);
        m_option1[i]->SetCaption(std::string(options[i].caption));
    }
    m_option1[kMarbleOption]->SetValue(true);
    m_buttonSample.Move(2175, 360, 960, 960);
    m_buttonSample.SetPicture(m_art.Form1Buttons().ListImages(kFlatRow.ButtonFace));
    // The array's one Click event, told the index of the button clicked.
    for (std::size_t i = 0; i < m_option1.size(); ++i)
        m_option1[i]->Click = [this, i] { TextureClick(static_cast<int>(i)); };
}

void AppearancePage::TextureClick(int index)
{
    const int picture = SamplePictureFor(index);
    if (picture == 0)
        return;
    m_buttonSample.SetPicture(m_art.Form1Buttons().ListImages(picture));
}

void AppearancePage::Load(const BarModel& model)
{
    const int texture = TextureOptionFor(model.Texture);
    m_option1[texture]->SetValue(true);
    TextureClick(texture);
    m_option2[StartOptionFor(model.StartupState)]->SetValue(true);
}

AppearanceOptions AppearancePage::Options() const
{
    return AppearanceOptions {m_option1[kMarbleOption]->Value(), m_option1[kMetalOption]->Value(),
                              m_option2[kTuckedAwayOption]->Value()};
}

} // namespace mastline
