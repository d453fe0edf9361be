// TabStrip.cpp: the tab strip control over a QTabWidget whose pages stay empty.
#include "forms/TabStrip.h"

#include <QTabWidget>

namespace mastline::forms {

TabStrip::TabStrip(QWidget& parent) : Control(new QTabWidget(&parent))
{
    QObject::connect(&View(), &QTabWidget::currentChanged, &m_receiver, [this] {
        if (!m_settingFromCode && Click)
            Click();
    });
}

QTabWidget& TabStrip::View() const
{
    return static_cast<QTabWidget&>(*Widget());
}

int TabStrip::AddTab(const std::string& caption, const std::string& toolTip)
{
    const bool previous = m_settingFromCode;
    m_settingFromCode = true; // the first tab becomes current as it is added; nobody picked it
    QTabWidget& view = View();
    const int position = view.addTab(new QWidget, QString::fromStdString(caption));
    view.setTabToolTip(position, QString::fromStdString(toolTip));
    m_settingFromCode = previous;
    return position + 1;
}

int TabStrip::TabCount() const
{
    return View().count();
}

std::string TabStrip::TabCaption(int index) const
{
    if (index < 1 || index > TabCount())
        return {};
    return View().tabText(index - 1).toStdString();
}

std::string TabStrip::TabToolTip(int index) const
{
    if (index < 1 || index > TabCount())
        return {};
    return View().tabToolTip(index - 1).toStdString();
}

int TabStrip::SelectedIndex() const
{
    return View().currentIndex() + 1;
}

void TabStrip::SetSelectedIndex(int index)
{
    if (index < 1 || index > TabCount())
        return;
    const bool previous = m_settingFromCode;
    m_settingFromCode = true;
    View().setCurrentIndex(index - 1);
    m_settingFromCode = previous;
}

} // namespace mastline::forms
