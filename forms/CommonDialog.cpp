// CommonDialog.cpp: the file-open dialog over a chooser handed in; the real chooser over QFileDialog.
#include "forms/CommonDialog.h"

#include <QFileDialog>
#include <QStringList>
#include <utility>
#include <vector>

namespace mastline::forms {
namespace {

// Returns at least one part, and keeps empty ones so that descriptions and patterns stay paired:
// "" gives one empty part, "a||b" gives "a", "" and "b".
std::vector<std::string> SplitAtBars(const std::string& text)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const auto bar = text.find('|', start);
        parts.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            return parts;
        start = bar + 1;
    }
}

// "*.ico;*.png" as Qt lists patterns: "*.ico *.png".
std::string QtPatterns(std::string patterns)
{
    for (char& c : patterns)
        if (c == ';')
            c = ' ';
    return patterns;
}

bool EndsWith(const std::string& text, const std::string& tail)
{
    // The size test comes first because the subtraction is unsigned and would wrap round for a
    // text shorter than the tail.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::optional<std::string> ShowFileDialog(QWidget* parent, const std::string& filter)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const QString filters = QString::fromStdString(QtNameFilters(filter));
    // Splitting an empty string would still give one empty entry, so without a usable filter the
    // dialog keeps its own default.
    if (!filters.isEmpty())
        dialog.setNameFilters(filters.split(QStringLiteral(";;")));
    // exec() runs its own event loop until the dialog closes, so other events are handled before
    // this returns.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

// The description without the patterns it may end with, in either form: "Icons (*.ico;*.png)" gives "Icons".
std::string BareDescription(const std::string& description, const std::string& raw, const std::string& qt)
{
    // The description may carry the patterns as the filter writes them or already in Qt's form, so
    // both are tried; only one bracketed tail is taken off.
    for (const std::string& patterns : {raw, qt}) {
        const std::string bracketed = "(" + patterns + ")";
        if (EndsWith(description, bracketed)) {
            std::string bare = description.substr(0, description.size() - bracketed.size());
            while (!bare.empty() && bare.back() == ' ')
                bare.pop_back();
            return bare;
        }
    }
    return description;
}

} // namespace

std::string QtNameFilters(const std::string& filter)
{
    const std::vector<std::string> parts = SplitAtBars(filter);
    std::string result;
    // Walks description and pattern in pairs. The bound i + 1 drops a last description without a
    // pattern, and an empty filter, being one part, gives an empty result. "Icons
    // (*.ico;*.png)|*.ico;*.png" loses its bracketed tail and gets it back with spaces: "Icons
    // (*.ico *.png)".
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        const std::string patterns = QtPatterns(parts[i + 1]);
        const std::string entry = BareDescription(parts[i], parts[i + 1], patterns) + " (" + patterns + ")";
        result += (result.empty() ? "" : ";;") + entry;
    }
    return result;
}

FileChooser FileDialogChooser()
{
    return ShowFileDialog;
}

CommonDialog::CommonDialog(QWidget& parent, FileChooser chooser)
    : m_parent(&parent), m_chooser(std::move(chooser))
{
}

bool CommonDialog::ShowOpen()
{
    // The parent is held by a QPointer, so the chooser gets null if that window is already gone.
    const std::optional<std::string> chosen = m_chooser(m_parent.data(), m_filter);
    if (!chosen)
        return false;
    m_fileName = *chosen;
    return true;
}

} // namespace mastline::forms
