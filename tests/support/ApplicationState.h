// ApplicationState.h: what a widget test can leave behind in the one application that all the tests of a
// program share, so that each test can be held to leave it as it found it.
#pragma once

#include <QList>
#include <QLocale>
#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

namespace mastline::testing {

struct ApplicationState {
    // Qt's own record of the held buttons and keys, which later input is built from.
    Qt::MouseButtons MouseButtons {};
    Qt::KeyboardModifiers Modifiers {};
    // QTest keeps a record of its own for the events it makes; a button held there turns every later
    // simulated move into a drag.
    Qt::MouseButtons TestMouseButtons {};
    // Every top-level widget that exists, shown or not: a hidden one still alive was leaked or is waiting
    // for a deferred deletion that never ran.
    QList<QPointer<QWidget>> TopLevels;
    QPointer<QWidget> Popup;
    QPointer<QWidget> Modal;
    QPointer<QWidget> MouseGrabber;
    QPointer<QWidget> KeyboardGrabber;
    bool ToolTipShown {false};
    bool CursorOverridden {false};
    // What every date, number and tooltip text is written in.
    QLocale DefaultLocale;

    static ApplicationState Now();
};

// One sentence for each thing that `after` holds and `before` did not; none when they agree.
std::vector<std::string> WhatWasLeft(const ApplicationState& before, const ApplicationState& after);

} // namespace mastline::testing
