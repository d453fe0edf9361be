// FileDrop.h: lets a window or control take drops of files (text/uri-list) and says what was dropped.
#pragma once

#include "forms/Later.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <string>

class QWidget;

namespace mastline::forms {

struct DroppedItems {
    std::string UriList; // the text/uri-list as the drag carried it: raw bytes, unread
};

// Only drags that carry a list of addresses are taken; plain text is refused while it is dragged, so the
// cursor says so and nothing is dropped. A disabled target (or one inside a disabled window) takes nothing.
// A drop is answered before the handler runs: the handler is called once control is back in the event
// loop, so that the drag's source hears at once that the drop is done, whatever windows the handler opens.
// The widget is not owned; the drop ends with it or with this object, whichever goes first, and a handler
// call still pending then is dropped. For a list the drops are taken where its lines show.
class FileDrop : public QObject {
public:
    FileDrop(QWidget& target, std::function<void(const DroppedItems&)> dropped);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    QPointer<QWidget> m_target;
    std::function<void(const DroppedItems&)> m_dropped;
    Later m_later;
};

} // namespace mastline::forms
