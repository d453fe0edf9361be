// ListBox.h: the list box control: single selection, unsorted, lines addressed from 0.
#pragma once

#include "forms/Control.h"
#include "forms/Mouse.h"

#include <QObject>
#include <string>

namespace mastline::forms {

class ListBoxWidget;

// While the list holds lines and one is selected, the user can move the selection but not clear it.
class ListBox : public Control {
public:
    explicit ListBox(QWidget& parent);

    // Appends a line at the end; the selection stays where it was and no Click is raised.
    void AddItem(const std::string& text);
    // Removes line i. When it was the selected line nothing is selected afterwards; a selection below
    // it moves up with its line. No Click is raised. An i outside the list changes nothing.
    void RemoveItem(int index);
    // Line i, or an empty text for an i outside the list.
    std::string List(int index) const;
    // Replaces the text of line i, keeping the selection; an i outside the list changes nothing.
    void SetList(int index, const std::string& text);
    int ListCount() const;

    // The selected line, or -1 when none is.
    int ListIndex() const;
    // Selecting line i raises Click at once, before this returns, even when i was already selected.
    // -1 clears the selection and raises nothing; any other value outside the list changes nothing.
    void SetListIndex(int index);

    void SetBackColor(int red, int green, int blue);
    void SetFont(const std::string& family, double pointSize, bool bold);

    // Raised when the selection is set from code, and when the user selects another line with the
    // mouse or the keys. The handler may read ListIndex(), which already holds the new line.
    EventHandler Click;

private:
    ListBoxWidget& View() const;
    void RaiseClick();

    QObject m_receiver;             // ends the widget's connections to this control when the control goes
    bool m_settingFromCode {false}; // a selection made by code raises Click itself, once
};

} // namespace mastline::forms
