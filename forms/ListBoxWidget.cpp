// ListBoxWidget.cpp: a QListWidget whose single selection only code can clear.
#include "forms/ListBoxWidget.h"

namespace mastline::forms {

ListBoxWidget::ListBoxWidget(QWidget& parent) : QListWidget(&parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    setUniformItemSizes(true);
}

QItemSelectionModel::SelectionFlags ListBoxWidget::selectionCommand(const QModelIndex& index,
                                                                    const QEvent* event) const
{
    const auto flags = QListWidget::selectionCommand(index, event);
    // Only a command that selects a line may change the selection; one that would clear it is dropped.
    if (!index.isValid() || !(flags & QItemSelectionModel::Select))
        return QItemSelectionModel::NoUpdate;
    return flags;
}

} // namespace mastline::forms
