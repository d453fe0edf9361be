// ApplicationState.cpp: reads the shared application's input, window and popup state, and names what a test
// left changed.
#include "tests/support/ApplicationState.h"

#include <QApplication>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <initializer_list>
#include <utility>

namespace mastline::testing {
namespace {

// "the left mouse button", "the Shift and Alt keys": the flags that are set, named as a sentence needs them.
template <typename Flags, typename Flag>
std::string Names(Flags flags, std::initializer_list<std::pair<Flag, const char*>> names, const char* one,
                  const char* many)
{
    std::string text;
    int count = 0;
    for (const auto& [flag, name] : names) {
        if (flags.testFlag(flag)) {
            text += count++ ? " and " : "the ";
            text += name;
        }
    }
    if (count == 0)
        return std::string("an unnamed ") + one;
    return text + " " + (count == 1 ? one : many);
}

std::string ButtonNames(Qt::MouseButtons buttons)
{
    return Names(buttons,
                 {std::pair {Qt::LeftButton, "left"},
                  {Qt::RightButton, "right"},
                  {Qt::MiddleButton, "middle"},
                  {Qt::BackButton, "back"},
                  {Qt::ForwardButton, "forward"}},
                 "mouse button", "mouse buttons");
}

std::string ModifierNames(Qt::KeyboardModifiers modifiers)
{
    return Names(modifiers,
                 {std::pair {Qt::ShiftModifier, "Shift"},
                  {Qt::ControlModifier, "Control"},
                  {Qt::AltModifier, "Alt"},
                  {Qt::MetaModifier, "Meta"},
                  {Qt::KeypadModifier, "Keypad"},
                  {Qt::GroupSwitchModifier, "Group switch"}},
                 "key", "keys");
}

// "QDialog 'Configuration'": enough to find the window's test.
std::string Describe(const QWidget& widget)
{
    std::string text = widget.metaObject()->className();
    if (!widget.objectName().isEmpty())
        text += " named " + widget.objectName().toStdString();
    if (!widget.windowTitle().isEmpty())
        text += " '" + widget.windowTitle().toStdString() + "'";
    return text;
}

bool Holds(const QList<QPointer<QWidget>>& widgets, const QWidget* widget)
{
    return std::any_of(widgets.begin(), widgets.end(),
                       [&](const QPointer<QWidget>& held) { return held.data() == widget; });
}

// A widget that is set after and was not the same one before.
bool NewlySet(const QPointer<QWidget>& before, const QPointer<QWidget>& after)
{
    return after && after.data() != before.data();
}

} // namespace

ApplicationState ApplicationState::Now()
{
    ApplicationState state;
    state.MouseButtons = QGuiApplication::mouseButtons();
    state.Modifiers = QGuiApplication::keyboardModifiers();
    state.TestMouseButtons = QTestPrivate::qtestMouseButtons;
    for (QWidget* widget : QApplication::topLevelWidgets())
        state.TopLevels.append(widget);
    state.Popup = QApplication::activePopupWidget();
    state.Modal = QApplication::activeModalWidget();
    state.MouseGrabber = QWidget::mouseGrabber();
    state.KeyboardGrabber = QWidget::keyboardGrabber();
    state.ToolTipShown = QToolTip::isVisible();
    state.CursorOverridden = QGuiApplication::overrideCursor() != nullptr;
    state.DefaultLocale = QLocale();
    return state;
}

std::vector<std::string> WhatWasLeft(const ApplicationState& before, const ApplicationState& after)
{
    std::vector<std::string> left;
    if (const Qt::MouseButtons held = after.MouseButtons & ~before.MouseButtons)
        left.push_back("The application still holds " + ButtonNames(held) + " pressed.");
    if (const Qt::KeyboardModifiers held = after.Modifiers & ~before.Modifiers)
        left.push_back("The application still holds " + ModifierNames(held) + " pressed.");
    if (const Qt::MouseButtons held = after.TestMouseButtons & ~before.TestMouseButtons)
        left.push_back("QTest still holds " + ButtonNames(held) +
                       " pressed (a press, or a double click sent to a widget, was never "
                       "released).");
    for (const QPointer<QWidget>& widget : after.TopLevels) {
        if (!widget || Holds(before.TopLevels, widget))
            continue;
        if (widget->isVisible())
            left.push_back("A window is still open: " + Describe(*widget) + ".");
        else
            left.push_back("A hidden window is still alive (never deleted, or its deferred deletion never "
                           "ran): " +
                           Describe(*widget) + ".");
    }
    if (NewlySet(before.Popup, after.Popup))
        left.push_back("A popup is still open: " + Describe(*after.Popup) + ".");
    if (NewlySet(before.Modal, after.Modal))
        left.push_back("A modal window is still open: " + Describe(*after.Modal) + ".");
    if (NewlySet(before.MouseGrabber, after.MouseGrabber))
        left.push_back("A widget still grabs the mouse: " + Describe(*after.MouseGrabber) + ".");
    if (NewlySet(before.KeyboardGrabber, after.KeyboardGrabber))
        left.push_back("A widget still grabs the keyboard: " + Describe(*after.KeyboardGrabber) + ".");
    if (after.ToolTipShown && !before.ToolTipShown)
        left.push_back("A tooltip is still shown: '" + QToolTip::text().toStdString() + "'.");
    if (after.CursorOverridden && !before.CursorOverridden)
        left.push_back("An override cursor is still set.");
    if (after.DefaultLocale != before.DefaultLocale)
        left.push_back("The default locale is still " + after.DefaultLocale.name().toStdString() + ", not " +
                       before.DefaultLocale.name().toStdString() + ".");
    return left;
}

} // namespace mastline::testing
