// HostWindow.h: a top-level window to put controls in, and helpers to reach their Qt widgets.
#pragma once

#include "forms/Control.h"
#include "platform/Picture.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace mastline::testing {

// At 96 dots per inch (the offscreen screen) a pixel is 15 twips.
inline constexpr int kTwipsPerPixel = 15;

class HostWindow {
public:
    // The window is shown only by Show(), so that controls made before it come up with it, as on a form.
    HostWindow()
    {
        m_window.resize(800, 600);
        m_window.move(0, 0);
    }
    void Show()
    {
        m_window.show();
        (void)QTest::qWaitForWindowExposed(&m_window);
    }
    QWidget& Widget() { return m_window; }
    // The window's own background, painted by Qt wherever no control covers it.
    void Fill(const QColor& colour)
    {
        QPalette palette = m_window.palette();
        palette.setColor(QPalette::Window, colour);
        m_window.setPalette(palette);
        m_window.setAutoFillBackground(true);
    }

private:
    QWidget m_window;
};

// The user lets go of the modifier keys that a test's input held. Qt counts a key as held until an event
// without it arrives, and that count outlives the test; a move would not do, as Qt drops a move to the
// point the pointer is already at.
inline void ReleaseModifierKeys(QWindow* window)
{
    const std::pair<Qt::KeyboardModifier, Qt::Key> keys[] = {{Qt::ShiftModifier, Qt::Key_Shift},
                                                             {Qt::ControlModifier, Qt::Key_Control},
                                                             {Qt::AltModifier, Qt::Key_Alt},
                                                             {Qt::MetaModifier, Qt::Key_Meta}};
    for (const auto& [modifier, key] : keys) {
        if (QGuiApplication::keyboardModifiers().testFlag(modifier))
            QTest::keyRelease(window, key);
    }
}

// The control's Qt widget as its concrete type; fails the test when it is not that type.
template <typename View> View& ViewOf(const forms::Control& control)
{
    View* view = qobject_cast<View*>(control.Widget());
    if (!view)
        throw std::logic_error("the control's widget is not of the expected type");
    return *view;
}

inline PicturePtr SolidPicture(int width, int height, QColor colour, const std::string& list = "Test",
                               int index = 1)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return std::make_shared<const Picture>(image, PictureOrigin {list, index, ""});
}

// The colour the user sees at a point of a widget, as it paints itself.
inline QColor PixelOf(QWidget& widget, QPoint at)
{
    return widget.grab().toImage().pixelColor(at);
}

} // namespace mastline::testing
