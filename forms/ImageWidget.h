// ImageWidget.h: the Qt widget behind an Image control.
#pragma once

#include "forms/Mouse.h"
#include "platform/Picture.h"

#include <QWidget>
#include <memory>

namespace mastline::forms {

class Image;
class StillBlink;

class ImageWidget : public QWidget {
    Q_OBJECT
public:
    ImageWidget(QWidget& parent, Image& owner);
    ~ImageWidget() override;
    void Show(PicturePtr picture, bool stretch);
    // The control is gone: no further event reaches it.
    void Detach();
    // A press by the keyboard or a screen reader: MouseDown, MouseUp and Click with the left button.
    void Press();
    // Whether the image answers a click or a double click, and so is a button to a screen reader.
    bool TakesClicks() const;

    // Leaves the showing and hiding of the picture to the display server from now on, when it can (an
    // image of the window itself, its picture unstretched, the window shown, and a backend that makes still
    // blinks): the widget stays visible and paints nothing, and a hidden picture lets the mouse through.
    // False where it cannot.
    bool StartServerBlink(bool shown);
    bool ServerBlinks() const { return m_serverBlink != nullptr; }
    void SetShownByServer(bool shown);
    // Back to Qt's painting, as the control's visibility says; a new picture or place ends a server blink,
    // and so does hiding the window, which may take the server's side of it along.
    void StopServerBlink();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    MouseArgs ArgsOf(const QMouseEvent& event, int button) const;

    Image* m_owner;
    PicturePtr m_picture;
    bool m_stretch {false};
    bool m_doubleClicked {false}; // the press being held is the second of a double click
    std::unique_ptr<StillBlink> m_serverBlink;
    QRect m_serverBlinkPlace;
    bool m_paintsNothing {false}; // while the pixels under the picture are taken
    bool m_spaceHeld {false};
};

// The forms code of a Qt mouse button: 1 left, 2 right, 4 middle, 0 for any other.
int ButtonCode(Qt::MouseButton button);
// The forms code of the buttons held during a move.
int ButtonsCode(Qt::MouseButtons buttons);

} // namespace mastline::forms
