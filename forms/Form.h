// Form.h: a top-level window of the forms run time: caption, enabling, twips geometry, close box.
#pragma once

#include "forms/Mouse.h"
#include "forms/TwipsGeometry.h"
#include "platform/WindowHandle.h"

#include <QIcon>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>

namespace mastline::forms {

class FormWindow;

enum class FormStyle {
    Borderless,     // no border, no title bar, no taskbar button (the bar)
    FixedDialog,    // fixed border, close box, no minimize or maximize, no taskbar button
    FixedToolWindow // small title bar with a close box, no resizing, no taskbar button
};

// Constructing a form builds its window hidden; destroying it unloads the window. The window is
// destroyed when control returns to the event loop, so a form may be unloaded from its own handlers.
class Form : public TwipsGeometry<Form> {
public:
    explicit Form(FormStyle style);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    QWidget& Window() const; // the window handle
    // The window system's handle of the window (hWnd); asking for it creates the native window.
    WindowHandle Handle() const;
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    // The icon of the title bar and of the window switcher.
    void SetIcon(const QIcon& icon);

    // Outer geometry in twips (Left, Top, Width, Height), kept as set; the client area is that less the
    // frame of the form's style.
    void Move(int left, int top, int width, int height);

    void Show();
    void Hide();
    bool IsShown() const;
    // Shows the window again however it was hidden (minimised included), raises it and gives it the focus.
    void BringToFront();

    // Raised when the user closes the window with its close box; the window is then hidden.
    EventHandler CloseBox;
    // Raised when a mouse button is released over the window while it is disabled: its controls then take
    // no input, and this is the one way a disabled window can still answer the mouse.
    MouseHandler MouseUpWhileDisabled;

private:
    void PushGeometry();

    QPointer<FormWindow> m_window;
    QSize m_frame;
};

} // namespace mastline::forms
