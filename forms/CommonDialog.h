// CommonDialog.h: the common file-open dialog: a filter, a modal dialog, the chosen file's path.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

namespace mastline::forms {

// Asks the user for one existing file over the parent window: takes the filter as set, returns the chosen
// file's full path or nothing for a cancel. The application hands in the real one, tests a fake.
using FileChooser = std::function<std::optional<std::string>(QWidget* parent, const std::string& filter)>;

// The real chooser: the modal file-open dialog with the filter's entries in order.
FileChooser FileDialogChooser();

// Not a control with a place: it only shows a modal dialog over its parent window when asked.
class CommonDialog {
public:
    // The chooser must not be empty.
    CommonDialog(QWidget& parent, FileChooser chooser);

    // "description|pattern|description|pattern...", patterns separated by ";" as in "*.ico;*.png".
    const std::string& Filter() const { return m_filter; }
    void SetFilter(const std::string& filter) { m_filter = filter; }
    // Full path of the file last chosen; empty until one is.
    const std::string& FileName() const { return m_fileName; }

    // Shows the modal file-open dialog with the filter's entries in order. True when the user chose a
    // file (FileName() then holds its full path); false on cancel, leaving FileName() unchanged.
    bool ShowOpen();

private:
    QPointer<QWidget> m_parent;
    FileChooser m_chooser;
    std::string m_filter;
    std::string m_fileName;
};

// The filter in Qt's form: "Icons (*.ico)|*.ico|All|*" gives "Icons (*.ico);;All (*)". A description that
// already ends with its patterns in brackets is kept as written; a description without a pattern is dropped.
std::string QtNameFilters(const std::string& filter);

} // namespace mastline::forms
