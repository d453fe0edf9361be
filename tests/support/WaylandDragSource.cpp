// WaylandDragSource.cpp: a window that drags a text/uri-list away on a press, for the drops under sway.
// Usage: mastline-wayland-drag-source URI-LIST-FILE
//   The window is titled "mastline-drag-source". A left-button press on it starts a drag of the file's bytes
//   as text/uri-list, offered for copying; Qt's Wayland plugin makes it a drag of wl_data_device. The program
//   prints "dragging" when the drag starts and "finished: ACTION" (copy, move, link or ignored) when it has
//   ended, then ends at once with status 0; with 1 when the window could not be shown, 2 when the file
//   cannot be read.
#include <QApplication>
#include <QDrag>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace {

const char* ActionName(Qt::DropAction action)
{
    switch (action) {
    case Qt::CopyAction:
        return "copy";
    case Qt::MoveAction:
        return "move";
    case Qt::LinkAction:
        return "link";
    default:
        return "ignored";
    }
}

class DragSource : public QWidget {
public:
    explicit DragSource(QByteArray uriList) : m_uriList(std::move(uriList))
    {
        setWindowTitle(QStringLiteral("mastline-drag-source"));
    }

private:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton || m_dragged)
            return;
        m_dragged = true;
        auto* offer = new QMimeData; // the drag owns it
        offer->setData(QStringLiteral("text/uri-list"), m_uriList);
        // Qt deletes a drag later once it has ended, so it lives on the heap; the widget is its parent.
        auto* drag = new QDrag(this);
        drag->setMimeData(offer);
        std::printf("dragging\n");
        std::fflush(stdout);
        const Qt::DropAction action = drag->exec(Qt::CopyAction);
        std::printf("finished: %s\n", ActionName(action));
        std::fflush(stdout);
        // Ends without unwinding: at times Qt 6.4 never gets out of its Wayland teardown, the display's
        // destructor waiting for its event thread while that thread waits in wl_display_read_events.
        std::_Exit(0);
    }

    QByteArray m_uriList;
    bool m_dragged {false};
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: mastline-wayland-drag-source URI-LIST-FILE\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "mastline-wayland-drag-source: cannot read %s: %s\n", argv[1],
                     file.errorString().toLocal8Bit().constData());
        return 2;
    }
    DragSource window(file.readAll());
    window.resize(400, 300);
    window.show();
    if (!window.windowHandle()) {
        std::fprintf(stderr, "mastline-wayland-drag-source: the window could not be shown\n");
        return 1;
    }
    return QApplication::exec();
}
