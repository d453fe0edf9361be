// ClockFace.cpp: applies the worked-out time and date faces to the bar's image controls.
#include "clockface/ClockFace.h"

#include "art/Catalogue.h"
#include "clockface/DateFace.h"
#include "clockface/TimeFace.h"
#include "forms/Control.h"
#include "forms/Image.h"
#include "forms/LocaleText.h"

namespace mastline {
namespace {

// Assigning the same picture again would repaint the control for nothing once a second.
void Show(forms::Image& image, const PicturePtr& picture)
{
    if (image.Picture() != picture)
        image.SetPicture(picture);
}

PictureWidth WidthIn(const ImageList& list)
{
    return [&list](int index) { return forms::TwipsX(list.ListImages(index)->WidthPixels()); };
}

} // namespace

ClockFace::ClockFace(ClockFaceImages images, const Catalogue& art, const Clock& clock, const BarModel& model,
                     ClockMemory& memory)
    : m_images(images), m_art(art), m_clock(clock), m_model(model), m_memory(memory)
{
    // Only the colon blinks all day. Any other image that the server showed and hid would keep the pixels
    // under it from the moment of its first change, and show them over whatever moved there since.
    m_images.Sign.SetBlink(forms::BlinkBy::Server);
}

LocalDateTime ClockFace::UpdateClock()
{
    const LocalDateTime now = ShowNow();
    m_images.Sign.SetVisible(!m_images.Sign.Visible());
    return now;
}

LocalDateTime ClockFace::ShowCurrentTime()
{
    const LocalDateTime now = ShowNow();
    m_images.Sign.SetVisible(true);
    return now;
}

// Everything but the colon: the digits, the texts and, on another day than the one shown, the date.
LocalDateTime ClockFace::ShowNow()
{
    const LocalDateTime now = m_clock.Now();
    ShowTime(now.Hour, now.Minute);
    // The texts name the minute, so the locale is asked once a minute, not at every tick.
    const LabelledMinute minute {now.Year, now.Month, now.Day, now.Hour, now.Minute};
    if (minute != m_labelledMinute) {
        m_images.Overlay.SetToolTipText(forms::LongDateTimeText(now));
        m_images.Overlay.SetAccessibleName("Clock, " + forms::ShortTimeText(now));
        m_labelledMinute = minute;
    }

    if (DateRepaintDue(m_memory.ShownDay, {now.Year, now.Month, now.Day}))
        UpdateDate();
    return now;
}

// The digits and their places follow from the hour, the minute and the colon's place alone, so within the
// minute shown they are already right; the idle bar then spends its tick on the colon only.
void ClockFace::ShowTime(int hour, int minute)
{
    const ShownTime shown {hour, minute, m_images.Sign.Left(), m_images.Sign.Width()};
    if (shown == m_shownTime)
        return;
    const ImageList& lcd = m_art.LCD9();
    const TimeFace face =
        ComputeTimeFace({hour, minute, shown[2], shown[3], m_images.Hour1.Width()}, WidthIn(lcd));

    Show(m_images.Min2, lcd.ListImages(face.Min2Picture));
    Show(m_images.Min1, lcd.ListImages(face.Min1Picture));
    Show(m_images.Hour2, lcd.ListImages(face.Hour2Picture));
    if (face.Hour1Picture)
        Show(m_images.Hour1, lcd.ListImages(*face.Hour1Picture));
    m_images.Hour1.SetVisible(face.Hour1Visible);
    Show(m_images.AmPm, lcd.ListImages(face.AmPmPicture));

    m_images.Hour2.SetLeft(face.Hour2Left);
    m_images.Hour1.SetLeft(face.Hour1Left);
    m_images.Min1.SetLeft(face.Min1Left);
    m_images.Min2.SetLeft(face.Min2Left);
    m_shownTime = shown;
}

void ClockFace::UpdateDate()
{
    const LocalDateTime now = m_clock.Now();
    const ImageList& digits = m_art.Day9();
    const ImageList& words = m_art.WeekMonth();
    const DateFace face = ComputeDateFace(
        {now.Day, now.Weekday, now.Month, m_model.DayFieldLeft, m_model.DayFieldWidth}, WidthIn(digits));

    Show(m_images.Mon1, digits.ListImages(face.Mon1Picture));
    if (face.Mon2Picture)
        Show(m_images.Mon2, digits.ListImages(*face.Mon2Picture));
    m_images.Mon2.SetVisible(face.Mon2Visible);
    m_images.Mon1.SetLeft(face.Mon1Left);
    if (face.Mon2Left)
        m_images.Mon2.SetLeft(*face.Mon2Left);
    Show(m_images.Week, words.ListImages(face.WeekPicture));
    Show(m_images.Month, words.ListImages(face.MonthPicture));
    m_memory.ShownDay = {now.Year, now.Month, now.Day};
}

} // namespace mastline
