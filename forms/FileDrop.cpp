// FileDrop.cpp: the drag and drop events of the target, through an event filter.
#include "forms/FileDrop.h"

#include <QAbstractScrollArea>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

namespace mastline::forms {
namespace {

constexpr const char* kUriList = "text/uri-list";

bool Acceptable(const QWidget& target, const QMimeData* data)
{
    return target.isEnabled() && data && data->hasFormat(kUriList);
}

// A list's drops arrive at its viewport, the widget that shows its lines.
QWidget& DropTarget(QWidget& widget)
{
    auto* area = qobject_cast<QAbstractScrollArea*>(&widget);
    return area ? *area->viewport() : widget;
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
        // Copied now: the drag's data ends with the event. The reader bounds what it reads of it.
        const QByteArray bytes = drop->mimeData()->data(kUriList);
        DroppedItems items {std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()))};
        drop->acceptProposedAction();
        m_later.Run([this, items = std::move(items)] {
            if (m_dropped)
                m_dropped(items);
        });
        return true;
    }
    default:
        return false;
    }
}

} // namespace mastline::forms
