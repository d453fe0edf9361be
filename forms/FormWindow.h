// FormWindow.h: the Qt top-level widget behind a Form.
#pragma once

#include "forms/Mouse.h"

#include <QWidget>

namespace mastline::forms {

class FormWindow : public QWidget {
    Q_OBJECT
public:
    FormWindow() = default;
    EventHandler CloseBox;
    MouseHandler MouseUpWhileDisabled;

private:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

} // namespace mastline::forms
