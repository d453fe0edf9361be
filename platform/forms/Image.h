// Image.h: the image control: shows a picture, sizes itself to it unless it stretches, takes the mouse.
#pragma once

#include "platform/Picture.h"
#include "platform/forms/Control.h"
#include "platform/forms/Mouse.h"

namespace mastline::forms {

class ImageWidget;

class Image : public Control {
public:
    explicit Image(QWidget& parent);
    ~Image() override;

    const PicturePtr& Picture() const { return m_picture; }
    // A picture that does not stretch makes the image its own size in twips. None clears the image.
    void SetPicture(PicturePtr picture);
    // A picture hidden and shown again and again, as the clock's colon, is shown and hidden by the X
    // server once the window is shown there; the control's Visible reads the same either way.
    void SetVisible(bool visible) override;
    bool Stretch() const { return m_stretch; }
    void SetStretch(bool stretch);
    // An image that works as a button takes the focus with Tab and shows it with a dotted frame; Space then
    // presses it as the left mouse button does: MouseDown on the key's press, MouseUp and Click on its
    // release. Screen readers see such an image as a button that they can press.
    bool TabStop() const;
    void SetTabStop(bool tabStop);

    // A hidden copy of this image (size, place, picture, stretch), for control arrays.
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
};

} // namespace mastline::forms
