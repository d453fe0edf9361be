// BarControls.cpp: builds the bar window's image controls at their first places, with their first pictures.
#include "bar/BarControls.h"

#include "art/Catalogue.h"
#include "art/PictureIndex.h"

namespace mastline {
namespace {

// The places the controls are created at, in twips at 15 twips per pixel; the load steps and the layouts
// move them.
constexpr int kButton = 960;
constexpr int kButtonImage0Left = 975;
constexpr int kIconImage0Left = 1275;
constexpr int kIcon = 720;

std::unique_ptr<forms::Image> MakeImage(QWidget& window, const PicturePtr& picture, int left, int top)
{
    auto image = std::make_unique<forms::Image>(window);
    image->Move(left, top);
    image->SetPicture(picture);
    return image;
}

} // namespace

BarControls::BarControls(QWidget& window, const Catalogue& art)
{
    const ImageList& buttons = art.Form1Buttons();
    const TextureRow flat = kFlatRow;
    Logo = MakeImage(window, buttons.ListImages(flat.Logo), 0, 0);
    Clock = MakeImage(window, buttons.ListImages(flat.ClockFace), 0, kButton);
    Recycle = MakeImage(window, buttons.ListImages(flat.Recycler), 0, 2 * kButton);
    Recycle->SetVisible(false);
    ButtonImage.push_back(
        MakeImage(window, buttons.ListImages(flat.ButtonFace), kButtonImage0Left, 2 * kButton));

    Mon2 = MakeImage(window, art.Day9().ListImages(DayDigit(0)), 0, 0);
    Mon1 = MakeImage(window, art.Day9().ListImages(DayDigit(0)), 0, 0);
    Month = MakeImage(window, art.WeekMonth().ListImages(MonthWord(1)), 0, 0);
    Week = MakeImage(window, art.WeekMonth().ListImages(WeekdayWord(1)), 0, 0);
    AmPmImage = MakeImage(window, art.LCD9().ListImages(kLcdPM), 0, 0);
    Min2 = MakeImage(window, art.LCD9().ListImages(LcdDigit(0)), 0, 0);
    Min1 = MakeImage(window, art.LCD9().ListImages(LcdDigit(0)), 0, 0);
    Hour1 = MakeImage(window, art.LCD9().ListImages(LcdDigit(1)), 0, 0);
    Hour2 = MakeImage(window, art.LCD9().ListImages(LcdDigit(0)), 0, 0);
    Sign = MakeImage(window, art.Colon(), 0, 0);

    IconImage.push_back(MakeImage(window, buttons.ListImages(kPlaceholderIcon), kIconImage0Left,
                                  2 * kButton + (kButton - kIcon) / 2));
    ClockOverlay = std::make_unique<forms::Image>(window);
    ClockOverlay->Move(0, kButton, kButton, kButton);
}

} // namespace mastline
