// ListBoxWidget.h: the Qt list behind a ListBox: a single selection that the user cannot clear.
#pragma once

#include <QListWidget>

namespace mastline::forms {

// Qt lets a control-click on the selected line, or a click below the last line, clear a single
// selection; a list box keeps one line selected until code clears it.
class ListBoxWidget : public QListWidget {
    Q_OBJECT
public:
    explicit ListBoxWidget(QWidget& parent);

private:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
};

} // namespace mastline::forms
