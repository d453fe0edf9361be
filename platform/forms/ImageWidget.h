// ImageWidget.h: the Qt widget behind an Image control.
#pragma once

#include "platform/Picture.h"
#include "platform/forms/Mouse.h"

#include <QWidget>

namespace mastline::forms {

class Image;

class ImageWidget : public QWidget {
    Q_OBJECT
public:
    ImageWidget(QWidget& parent, Image& owner);
    void Show(PicturePtr picture, bool stretch);
    // The control is gone: no further event reaches it.
    void Detach() { m_owner = nullptr; }

private:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    MouseArgs ArgsOf(const QMouseEvent& event, int button) const;

    Image* m_owner;
    PicturePtr m_picture;
    bool m_stretch {false};
    bool m_doubleClicked {false}; // the press being held is the second of a double click
};

// The forms code of a Qt mouse button: 1 left, 2 right, 4 middle, 0 for any other.
int ButtonCode(Qt::MouseButton button);
// The forms code of the buttons held during a move.
int ButtonsCode(Qt::MouseButtons buttons);

} // namespace mastline::forms
