// TabStrip.h: the tab strip control: a row of tabs over a client area that other controls cover.
#pragma once

#include "forms/Control.h"
#include "forms/Mouse.h"

#include <QObject>
#include <string>

class QTabWidget;

namespace mastline::forms {

// The strip draws its tabs and the border of its client area only; the pages are separate controls that
// the window places over the client area and shows or hides in its Click handler.
class TabStrip : public Control {
public:
    explicit TabStrip(QWidget& parent);

    // Appends a tab and returns its Index, counted from 1 in the order of adding. The first tab added
    // is selected.
    int AddTab(const std::string& caption, const std::string& toolTip);
    int TabCount() const;
    std::string TabCaption(int index) const; // empty for an index outside 1..TabCount()
    std::string TabToolTip(int index) const;

    // The Index of the selected tab, 0 while there is none.
    int SelectedIndex() const;
    // Selects tab i without raising Click; an index outside 1..TabCount() changes nothing.
    void SetSelectedIndex(int index);

    // Raised when the user selects another tab by mouse or keys; SelectedIndex() already holds it.
    EventHandler Click;

private:
    QTabWidget& View() const;

    QObject m_receiver; // ends the widget's connections to this control when the control goes
    bool m_settingFromCode {false};
};

} // namespace mastline::forms
