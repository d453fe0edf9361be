// Image.cpp: the image control.
#include "forms/Image.h"

#include "forms/ImageWidget.h"

namespace mastline::forms {

Image::Image(QWidget& parent) : Control(new ImageWidget(parent, *this)) {}

Image::~Image()
{
    // The base destructor only schedules the widget's deletion, so the widget outlives this object
    // for a while; it was given a reference to this Image and must be detached first.
    if (Widget())
        View().Detach();
}

ImageWidget& Image::View() const
{
    return static_cast<ImageWidget&>(*Widget());
}

void Image::SetPicture(PicturePtr picture)
{
    // The clock sets most of its pictures anew every second; the same picture again repaints nothing.
    const bool changed = picture != m_picture;
    // The comparison above has to come before this move, which overwrites the old picture.
    m_picture = std::move(picture);
    // Unstretched, the control takes the picture's size, even when the picture is the same; a null
    // picture leaves the size alone.
    if (m_picture && !m_stretch)
        Move(Left(), Top(), TwipsX(m_picture->WidthPixels()), TwipsY(m_picture->HeightPixels()));
    if (changed && Widget())
        View().Show(m_picture, m_stretch);
}

void Image::SetVisible(bool visible)
{
    if (m_blink == BlinkBy::Toolkit || !Widget()) {
        Control::SetVisible(visible);
        return;
    }
    // Once the server does the blinking, the widget's own visibility is left alone and only the
    // remembered state follows, so Visible() still reads back what was set.
    if (View().ServerBlinks()) {
        if (visible != Visible())
            View().SetShownByServer(visible);
        RememberVisible(visible);
        return;
    }
    // Server blinking starts at the first real change of visibility; if it can't start, the widget
    // is shown or hidden in the ordinary way below.
    if (visible != Visible() && View().StartServerBlink(visible)) {
        RememberVisible(visible);
        return;
    }
    Control::SetVisible(visible);
}

void Image::SetBlink(BlinkBy blink)
{
    m_blink = blink;
    if (blink == BlinkBy::Toolkit && Widget())
        View().StopServerBlink();
}

// Leaves the geometry as it is: after stretching is turned off, the picture's own size returns
// only with the next SetPicture.
void Image::SetStretch(bool stretch)
{
    m_stretch = stretch;
    if (Widget())
        View().Show(m_picture, m_stretch);
}

bool Image::TabStop() const
{
    return Widget() && Widget()->focusPolicy() != Qt::NoFocus;
}

void Image::SetTabStop(bool tabStop)
{
    if (Widget())
        Widget()->setFocusPolicy(tabStop ? Qt::TabFocus : Qt::NoFocus);
}

std::unique_ptr<Image> Image::CreateCopy(QWidget& parent) const
{
    auto copy = std::make_unique<Image>(parent);
    // Set directly, since the Move below gives the copy this control's size. The blink setting is
    // not carried over, and the copy starts hidden.
    copy->m_stretch = m_stretch;
    copy->m_picture = m_picture;
    copy->SetTabStop(TabStop());
    copy->SetToolTipText(ToolTipText());
    copy->SetAccessibleName(AccessibleName());
    copy->Move(Left(), Top(), Width(), Height());
    copy->View().Show(m_picture, m_stretch);
    copy->SetVisible(false);
    return copy;
}

} // namespace mastline::forms
