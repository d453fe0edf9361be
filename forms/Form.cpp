// Form.cpp: a top-level window over QWidget.
#include "forms/Form.h"

#include "forms/Control.h"
#include "forms/FormWindow.h"
#include "forms/ImageWidget.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QWindow>

namespace mastline::forms {

// A disabled control ignores the mouse, so its events pass up to the window, where they end unanswered.
bool FormWindow::event(QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && !isEnabled() && MouseUpWhileDisabled) {
        const auto& mouse = static_cast<const QMouseEvent&>(*event);
        const QPoint at = mouse.position().toPoint();
        MouseUpWhileDisabled(MouseArgs {ButtonCode(mouse.button()), 0, TwipsX(at.x()), TwipsY(at.y())});
        return true;
    }
    return QWidget::event(event);
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (CloseBox)
        CloseBox();
}

namespace {

Qt::WindowFlags FlagsOf(FormStyle style)
{
    switch (style) {
    case FormStyle::Borderless:
        return Qt::Window | Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint |
               Qt::WindowDoesNotAcceptFocus;
    case FormStyle::FixedDialog:
        return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
               Qt::MSWindowsFixedSizeDialogHint;
    case FormStyle::FixedToolWindow:
        return Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
               Qt::MSWindowsFixedSizeDialogHint;
    }
    return Qt::Window;
}

// A form's Width and Height are its outer size, borders and title bar included, as the designed sizes
// count them; the client area is what is left. These are the frame sizes those designs assume, in pixels.
QSize FrameOf(FormStyle style)
{
    switch (style) {
    case FormStyle::Borderless:
        return QSize(0, 0);
    case FormStyle::FixedDialog:
        return QSize(6, 25);
    case FormStyle::FixedToolWindow:
        return QSize(6, 20);
    }
    return QSize(0, 0);
}

} // namespace

Form::Form(FormStyle style) : m_window(new FormWindow), m_frame(FrameOf(style))
{
    m_window->setWindowFlags(FlagsOf(style));
    m_window->setAttribute(Qt::WA_DeleteOnClose, false);
    if (style == FormStyle::Borderless) {
        m_window->setAttribute(Qt::WA_ShowWithoutActivating);
        // A window that never takes the focus is never the active one, and Qt shows tooltips only there.
        m_window->setAttribute(Qt::WA_AlwaysShowToolTips);
    }
    m_window->CloseBox = [this] {
        if (CloseBox)
            CloseBox();
    };
    m_window->MouseUpWhileDisabled = [this](const MouseArgs& args) {
        if (MouseUpWhileDisabled)
            MouseUpWhileDisabled(args);
    };
}

Form::~Form()
{
    if (m_window) {
        m_window->CloseBox = nullptr;
        m_window->MouseUpWhileDisabled = nullptr;
        m_window->hide();
        m_window->deleteLater();
    }
}

QWidget& Form::Window() const
{
    return *m_window;
}
WindowHandle Form::Handle() const
{
    return static_cast<WindowHandle>(m_window->winId());
}

std::string Form::Caption() const
{
    return m_window->windowTitle().toStdString();
}
void Form::SetCaption(const std::string& caption)
{
    m_window->setWindowTitle(QString::fromStdString(caption));
}
bool Form::Enabled() const
{
    return m_window->isEnabled();
}
void Form::SetEnabled(bool enabled)
{
    m_window->setEnabled(enabled);
}
void Form::SetIcon(const QIcon& icon)
{
    m_window->setWindowIcon(icon);
}

void Form::Move(int left, int top, int width, int height)
{
    Keep(left, top, width, height);
    PushGeometry();
}

void Form::PushGeometry()
{
    const int width = PixelsX(Width()) - m_frame.width();
    const int height = PixelsY(Height()) - m_frame.height();
    if (width > 0 && height > 0)
        m_window->setFixedSize(width, height);
    const QPoint at(PixelsX(Left()), PixelsY(Top()));
    m_window->move(at);
    // Left and Top place the frame, as the sizes count it. Qt asks the window manager for that (north-west
    // gravity) only for a place given before the native window exists; for one given later it asks to put
    // the client area there (static gravity), and the frame lands above and left of the place.
    if (QWindow* native = m_window->windowHandle())
        native->setFramePosition(at);
}

void Form::Show()
{
    m_window->show();
}
void Form::Hide()
{
    m_window->hide();
}
bool Form::IsShown() const
{
    return m_window->isVisible();
}

void Form::BringToFront()
{
    m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

} // namespace mastline::forms
