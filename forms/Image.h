// Image.h: the image control: shows a picture, sizes itself to it unless it stretches, takes the mouse.
#pragma once

#include "forms/Control.h"
#include "forms/Mouse.h"
#include "platform/Picture.h"

namespace mastline::forms {

class ImageWidget;

// How an image is shown and hidden while its window is on the screen.
enum class BlinkBy {
    // As any widget: the window repaints what lies under it.
    Toolkit,
    // By the display server, where the backend can (see UseStillBlinks), for a still picture hidden and
    // shown again and again (the clock's colon): it takes the pixels under the picture once, at its first
    // change of visibility, so nothing else may be painted there or moved under it while it blinks.
    Server,
};

class Image : public Control {
public:
    explicit Image(QWidget& parent);
    ~Image() override;

    const PicturePtr& Picture() const { return m_picture; }
    // A picture that does not stretch makes the image its own size in twips. None clears the image.
    void SetPicture(PicturePtr picture);
    // The control's Visible reads the same whichever way the image blinks.
    void SetVisible(bool visible) override;
    BlinkBy Blink() const { return m_blink; }
    // Back to Toolkit ends a blink by the server at once; Toolkit is the default.
    void SetBlink(BlinkBy blink);
    bool Stretch() const { return m_stretch; }
    void SetStretch(bool stretch);
    // An image that works as a button takes the focus with Tab and shows it with a dotted frame; Space then
    // presses it as the left mouse button does: MouseDown on the key's press, MouseUp and Click on its
    // release. Screen readers see such an image as a button that they can press.
    bool TabStop() const;
    void SetTabStop(bool tabStop);

    // A hidden copy of this image (size, place, picture, stretch), for control arrays; it blinks
    // BlinkBy::Toolkit.
    std::unique_ptr<Image> CreateCopy(QWidget& parent) const;

    MouseHandler MouseDown;
    MouseHandler MouseMove;
    MouseHandler MouseUp;
    EventHandler Click;
    EventHandler DblClick;

private:
    ImageWidget& View() const;

    PicturePtr m_picture;
    bool m_stretch {false};
    BlinkBy m_blink {BlinkBy::Toolkit};
};

} // namespace mastline::forms
