// ListBox.cpp: the list box control over a single-selection QListWidget.
#include "forms/ListBox.h"

#include "forms/ControlStyle.h"
#include "forms/ListBoxWidget.h"

namespace mastline::forms {
namespace {

// Marks the changes made inside its life as made by code, so the widget's signal raises nothing.
class CodeChange {
public:
    explicit CodeChange(bool& flag) : m_flag(flag), m_previous(flag) { m_flag = true; }
    ~CodeChange() { m_flag = m_previous; }
    CodeChange(const CodeChange&) = delete;
    CodeChange& operator=(const CodeChange&) = delete;

private:
    bool& m_flag;
    bool m_previous;
};

} // namespace

ListBox::ListBox(QWidget& parent) : Control(new ListBoxWidget(parent))
{
    QObject::connect(&View(), &QListWidget::itemSelectionChanged, &m_receiver, [this] {
        if (!m_settingFromCode)
            RaiseClick();
    });
}

ListBoxWidget& ListBox::View() const
{
    return static_cast<ListBoxWidget&>(*Widget());
}

void ListBox::RaiseClick()
{
    if (Click)
        Click();
}

void ListBox::AddItem(const std::string& text)
{
    const CodeChange change(m_settingFromCode);
    View().addItem(QString::fromStdString(text));
}

void ListBox::RemoveItem(int index)
{
    if (index < 0 || index >= ListCount())
        return;
    const CodeChange change(m_settingFromCode);
    const bool wasSelected = ListIndex() == index;
    delete View().takeItem(index);
    // Qt moves the selection to a neighbour of a removed current line; a list box selects nothing.
    if (wasSelected) {
        View().clearSelection();
        View().setCurrentIndex(QModelIndex());
    }
}

std::string ListBox::List(int index) const
{
    const QListWidgetItem* line = View().item(index);
    return line ? line->text().toStdString() : std::string();
}

void ListBox::SetList(int index, const std::string& text)
{
    if (QListWidgetItem* line = View().item(index))
        line->setText(QString::fromStdString(text));
}

int ListBox::ListCount() const
{
    return View().count();
}

int ListBox::ListIndex() const
{
    const QModelIndexList rows = View().selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ListBox::SetListIndex(int index)
{
    if (index < -1 || index >= ListCount())
        return;
    {
        const CodeChange change(m_settingFromCode);
        if (index == -1) {
            View().clearSelection();
            View().setCurrentIndex(QModelIndex());
            return;
        }
        View().setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
        View().scrollToItem(View().item(index));
    }
    // Last, because the handler may unload the window that holds this list.
    RaiseClick();
}

void ListBox::SetBackColor(int red, int green, int blue)
{
    ApplyBackColor(View(), red, green, blue);
}

void ListBox::SetFont(const std::string& family, double pointSize, bool bold)
{
    ApplyFont(View(), family, pointSize, bold);
}

} // namespace mastline::forms
