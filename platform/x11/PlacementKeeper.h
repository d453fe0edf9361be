// PlacementKeeper.h: puts a window back where the program placed it once a floating manager has framed it.
#pragma once

#include <QObject>
#include <QRect>

class QWidget;

namespace mastline {

// i3 makes a floating window at least 75 pixels wide and shifts it by the title bar that it planned for
// it, but it honours the placements that come after. The keeper watches the window from its mapping: the
// first geometry that differs from the one placed is answered by placing the window again, and the
// keeper goes. A placement by the program (Placed) also ends it, since that already corrects the window.
class PlacementKeeper : public QObject {
    Q_OBJECT

public:
    PlacementKeeper(QWidget& window, QRect placed);
    void Placed(QRect placed);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    QWidget& m_window;
    QRect m_placed;
};

} // namespace mastline
