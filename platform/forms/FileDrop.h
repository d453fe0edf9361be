// FileDrop.h: lets a window or control take drops of files (text/uri-list) and says what was dropped.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace mastline::forms {

struct DroppedItems {
    std::vector<std::string> LocalFiles; // local paths, in the order of the drop
    std::vector<std::string> Others;     // addresses that name no local file (a web page, for instance)
};

// Only drags that carry a list of addresses are taken; plain text is refused while it is dragged, so the
// cursor says so and nothing is dropped. A disabled target (or one inside a disabled window) takes nothing.
// The widget is not owned; the drop ends with it or with this object, whichever goes first. For a list the
// drops are taken where its lines show.
class FileDrop : public QObject {
public:
    FileDrop(QWidget& target, std::function<void(const DroppedItems&)> dropped);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    QPointer<QWidget> m_target;
    std::function<void(const DroppedItems&)> m_dropped;
};

} // namespace mastline::forms
