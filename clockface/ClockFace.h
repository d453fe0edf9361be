// ClockFace.h: UpdateClock and UpdateDate: the time and the date painted over the clock button.
#pragma once

#include "clockface/ClockMemory.h"
#include "model/BarModel.h"
#include "platform/Clock.h"

#include <array>

namespace mastline {

class Catalogue;
namespace forms {
class Image;
}

// The bar window's clock-face image controls; the window owns them and outlives the ClockFace.
struct ClockFaceImages {
    forms::Image& Hour1;
    forms::Image& Hour2;
    forms::Image& Sign;
    forms::Image& Min1;
    forms::Image& Min2;
    forms::Image& AmPm;
    forms::Image& Week;
    forms::Image& Month;
    forms::Image& Mon1;
    forms::Image& Mon2;
    forms::Image& Overlay; // takes the mouse over the clock button: its tooltip and accessible name
};

// Applies the time and date faces to the controls. A picture equal to the one shown is not assigned
// again, so each tick repaints only the digits that changed and the blinking colon; a tick within the
// minute already shown touches nothing but the colon.
class ClockFace {
public:
    ClockFace(ClockFaceImages images, const Catalogue& art, const Clock& clock, const BarModel& model,
              ClockMemory& memory);

    // Reads the local time, shows it, toggles the colon, and calls UpdateDate when the day differs from
    // the one the date shows. The overlay's tooltip gives the full date and time in the user's locale,
    // its accessible name the time. Returns the time it read, so the tick need not read the clock again.
    LocalDateTime UpdateClock();
    // The same, but the colon is shown instead of toggled: for a clock that comes back into view after its
    // tick slept, so that it shows the time, the date and the colon at once. Returns the time it read.
    LocalDateTime ShowCurrentTime();
    // Reads the local date, shows weekday, day of the month and month, and remembers the day shown.
    void UpdateDate();

private:
    using LabelledMinute = std::array<int, 5>; // year, month, day, hour, minute
    using ShownTime = std::array<int, 4>;      // hour, minute, the colon's left and width

    LocalDateTime ShowNow();
    void ShowTime(int hour, int minute);

    ClockFaceImages m_images;
    const Catalogue& m_art;
    const Clock& m_clock;
    const BarModel& m_model;
    ClockMemory& m_memory;
    LabelledMinute m_labelledMinute {};   // never a real date, so the first tick sets the texts
    ShownTime m_shownTime {-1, -1, 0, 0}; // never a real time, so the first call shows the digits
};

} // namespace mastline
