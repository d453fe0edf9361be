// FileDrop.cpp: the drag and drop events of the target, through an event filter.
#include "platform/forms/FileDrop.h"

#include <QAbstractScrollArea>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace mastline::forms {
namespace {

bool Acceptable(const QWidget& target, const QMimeData* data)
{
    return target.isEnabled() && data && data->hasUrls();
}

// A list's drops arrive at its viewport, the widget that shows its lines.
QWidget& DropTarget(QWidget& widget)
{
    auto* area = qobject_cast<QAbstractScrollArea*>(&widget);
    return area ? *area->viewport() : widget;
}

DroppedItems ItemsOf(const QMimeData& data)
{
    DroppedItems items;
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile())
            items.LocalFiles.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
        else
            items.Others.push_back(url.toString().toStdString());
    }
    return items;
}

} // namespace

FileDrop::FileDrop(QWidget& target, std::function<void(const DroppedItems&)> dropped)
    : m_target(&DropTarget(target)), m_dropped(std::move(dropped))
{
    target.setAcceptDrops(true);
    m_target->setAcceptDrops(true);
    m_target->installEventFilter(this);
}

bool FileDrop::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_target)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (Acceptable(*m_target, drag->mimeData()))
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!Acceptable(*m_target, drop->mimeData())) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        // Copied first: the handler may open windows, and the drag's data belongs to the event.
        const DroppedItems items = ItemsOf(*drop->mimeData());
        if (m_dropped)
            m_dropped(items);
        return true;
    }
    default:
        return false;
    }
}

} // namespace mastline::forms
