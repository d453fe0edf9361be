// ImageWidget.cpp: paints an image control's picture and turns Qt mouse events into forms events.
#include "forms/ImageWidget.h"

#include "forms/Control.h"
#include "forms/Image.h"
#include "forms/StillBlink.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <utility>

namespace mastline::forms {

int ButtonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return kLeftButton;
    case Qt::RightButton:
        return kRightButton;
    case Qt::MiddleButton:
        return kMiddleButton;
    default:
        return 0;
    }
}

int ButtonsCode(Qt::MouseButtons buttons)
{
    int code = 0;
    if (buttons & Qt::LeftButton)
        code |= kLeftButton;
    if (buttons & Qt::RightButton)
        code |= kRightButton;
    if (buttons & Qt::MiddleButton)
        code |= kMiddleButton;
    return code;
}

namespace {

// An image that takes clicks is a button to a screen reader, and its press action presses it.
class ImageAccessible : public QAccessibleWidget {
public:
    explicit ImageAccessible(ImageWidget* widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}
    // Asked each time: the handlers are wired after the widget is made.
    QAccessible::Role role() const override
    {
        return View().TakesClicks() ? QAccessible::Button : QAccessible::Graphic;
    }
    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (View().TakesClicks())
            names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && View().TakesClicks())
            View().Press();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    ImageWidget& View() const { return static_cast<ImageWidget&>(*widget()); }
};

QAccessibleInterface* ImageAccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String(ImageWidget::staticMetaObject.className()) && object->isWidgetType())
        return new ImageAccessible(static_cast<ImageWidget*>(object));
    return nullptr;
}

} // namespace

ImageWidget::ImageWidget(QWidget& parent, Image& owner) : QWidget(&parent), m_owner(&owner)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(ImageAccessibleFactory);
        return true;
    }();
    (void)factoryInstalled;
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

bool ImageWidget::TakesClicks() const
{
    return focusPolicy() != Qt::NoFocus || (m_owner && (m_owner->Click || m_owner->DblClick));
}

// No tooltip while a mouse button is held: the logo is being dragged, or a button pressed.
bool ImageWidget::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && QGuiApplication::mouseButtons() != Qt::NoButton) {
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

void ImageWidget::Press()
{
    const QPointer<ImageWidget> alive(this);
    const MouseArgs args {kLeftButton, 0, 0, 0};
    if (m_owner && m_owner->MouseDown)
        m_owner->MouseDown(args);
    if (alive && m_owner && m_owner->MouseUp)
        m_owner->MouseUp(args);
    if (alive && m_owner && m_owner->Click)
        m_owner->Click();
}

void ImageWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Space || event->isAutoRepeat()) {
        QWidget::keyPressEvent(event);
        return;
    }
    m_spaceHeld = true;
    if (m_owner && m_owner->MouseDown)
        m_owner->MouseDown(MouseArgs {kLeftButton, 0, 0, 0});
}

void ImageWidget::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Space || event->isAutoRepeat() || !std::exchange(m_spaceHeld, false)) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    const QPointer<ImageWidget> alive(this);
    if (m_owner && m_owner->MouseUp)
        m_owner->MouseUp(MouseArgs {kLeftButton, 0, 0, 0});
    if (alive && m_owner && m_owner->Click)
        m_owner->Click();
}

ImageWidget::~ImageWidget() = default;

void ImageWidget::Detach()
{
    m_owner = nullptr;
    m_serverBlink.reset();
}

void ImageWidget::Show(PicturePtr picture, bool stretch)
{
    if (picture != m_picture || stretch != m_stretch)
        StopServerBlink();
    m_picture = std::move(picture);
    m_stretch = stretch;
    update();
}

bool ImageWidget::StartServerBlink(bool shown)
{
    if (m_serverBlink || !StillBlinks() || !m_picture || m_picture->IsEmpty() || m_stretch ||
        !parentWidget() || !parentWidget()->isWindow() || !window()->isVisible())
        return false;
    // The pixels under the picture as the window paints them, with and without the picture on them.
    m_paintsNothing = true;
    const QImage without = window()->grab(geometry()).toImage();
    m_paintsNothing = false;
    QImage with = without;
    {
        QPainter painter(&with);
        painter.drawImage(QPoint(0, 0), m_picture->Image());
    }
    m_serverBlink = StillBlinks()(*window(), geometry(), with, without, shown);
    if (!m_serverBlink)
        return false;
    m_serverBlinkPlace = geometry();
    window()->installEventFilter(this);
    setAttribute(Qt::WA_TransparentForMouseEvents, !shown);
    show(); // and it stays shown, painting nothing, so that a blink never goes through a repaint
    return true;
}

void ImageWidget::SetShownByServer(bool shown)
{
    m_serverBlink->SetShown(shown);
    setAttribute(Qt::WA_TransparentForMouseEvents, !shown);
}

void ImageWidget::StopServerBlink()
{
    if (!m_serverBlink)
        return;
    m_serverBlink.reset();
    window()->removeEventFilter(this);
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    setVisible(m_owner ? m_owner->Visible() : isVisible());
    update();
}

bool ImageWidget::eventFilter(QObject* watched, QEvent* event)
{
    // A new native window for the form takes the server's side of the blink with the old one, and a hidden
    // window may lose its native surface, and the blink's with it.
    if (event->type() == QEvent::WinIdChange || event->type() == QEvent::Hide)
        StopServerBlink();
    return QWidget::eventFilter(watched, event);
}

// Qt also sends a move and a resize of the same place when a widget is first shown.
void ImageWidget::moveEvent(QMoveEvent*)
{
    if (geometry() != m_serverBlinkPlace)
        StopServerBlink();
}

void ImageWidget::resizeEvent(QResizeEvent*)
{
    if (geometry() != m_serverBlinkPlace)
        StopServerBlink();
}

void ImageWidget::paintEvent(QPaintEvent*)
{
    if (m_serverBlink || m_paintsNothing)
        return;
    QPainter painter(this);
    if (m_picture && !m_picture->IsEmpty()) {
        if (m_stretch) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(rect(), m_picture->Image());
        } else {
            painter.drawImage(QPoint(0, 0), m_picture->Image());
        }
    }
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

MouseArgs ImageWidget::ArgsOf(const QMouseEvent& event, int button) const
{
    int shift = 0;
    if (event.modifiers() & Qt::ShiftModifier)
        shift |= 1;
    if (event.modifiers() & Qt::ControlModifier)
        shift |= 2;
    if (event.modifiers() & Qt::AltModifier)
        shift |= 4;
    const QPoint at = event.position().toPoint();
    return MouseArgs {button, shift, TwipsX(at.x()), TwipsY(at.y())};
}

// Each handler may unload the window that holds this widget, so nothing of it is touched after a call.
void ImageWidget::mousePressEvent(QMouseEvent* event)
{
    m_doubleClicked = false;
    if (m_owner && m_owner->MouseDown)
        m_owner->MouseDown(ArgsOf(*event, ButtonCode(event->button())));
}

void ImageWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_owner && m_owner->MouseMove)
        m_owner->MouseMove(ArgsOf(*event, ButtonsCode(event->buttons())));
}

void ImageWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointer<ImageWidget> alive(this);
    const bool inside = rect().contains(event->position().toPoint());
    // A double click raises DblClick in place of its second Click: Down, Up, Click, DblClick, Up.
    const bool left = event->button() == Qt::LeftButton && !std::exchange(m_doubleClicked, false);
    if (m_owner && m_owner->MouseUp)
        m_owner->MouseUp(ArgsOf(*event, ButtonCode(event->button())));
    if (alive && m_owner && inside && left && m_owner->Click)
        m_owner->Click();
}

void ImageWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_doubleClicked = true;
        if (m_owner && m_owner->DblClick)
            m_owner->DblClick();
    } else if (m_owner && m_owner->MouseDown) {
        m_owner->MouseDown(ArgsOf(*event, ButtonCode(event->button())));
    }
}

} // namespace mastline::forms
