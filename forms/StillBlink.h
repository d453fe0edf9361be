// StillBlink.h: the seam through which a display backend shows and hides a still picture without a repaint.
#pragma once

#include <QImage>
#include <QRect>
#include <functional>
#include <memory>

class QWidget;

namespace mastline::forms {

// A still picture over part of a top-level window that the display server shows and hides by itself, so
// that a blink costs the program no repaint. The window goes on painting the pixels without the picture
// there.
class StillBlink {
public:
    virtual ~StillBlink() = default;
    virtual void SetShown(bool shown) = 0;
};

// Makes a blink over area (device-independent pixels of topLevel); withPicture and withoutPicture cover
// it at the window's device pixel ratio. Null where the backend cannot: the image then blinks by the
// toolkit.
using StillBlinkMaker = std::function<std::unique_ptr<StillBlink>(
    QWidget& topLevel, QRect area, const QImage& withPicture, const QImage& withoutPicture, bool shown)>;

// Set once at start, by the backend that main chose; none (the default) leaves every blink to the toolkit.
// Returns the maker it replaces, so that a test can put it back.
StillBlinkMaker UseStillBlinks(StillBlinkMaker maker);
// The maker in use; empty when there is none.
const StillBlinkMaker& StillBlinks();

} // namespace mastline::forms
