// PlacementKeeper.cpp: one correction of the window manager's first geometry, then the keeper goes.
#include "platform/x11/PlacementKeeper.h"

#include <QEvent>
#include <QWidget>

namespace mastline {

PlacementKeeper::PlacementKeeper(QWidget& window, QRect placed)
    : QObject(&window), m_window(window), m_placed(placed)
{
    window.installEventFilter(this);
}

void PlacementKeeper::Placed(QRect placed)
{
    m_placed = placed;
    if (m_window.isVisible())
        deleteLater();
}

bool PlacementKeeper::eventFilter(QObject* watched, QEvent* event)
{
    const bool moved = event->type() == QEvent::Move || event->type() == QEvent::Resize;
    if (watched == &m_window && moved && m_window.isVisible() && m_window.geometry() != m_placed) {
        m_window.removeEventFilter(this);
        // Not from inside the manager's own configure: the placement goes out once that is handled.
        QMetaObject::invokeMethod(
            &m_window, [window = &m_window, placed = m_placed] { window->setGeometry(placed); },
            Qt::QueuedConnection);
        deleteLater();
    }
    return false;
}

} // namespace mastline
