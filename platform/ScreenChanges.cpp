// ScreenChanges.cpp: the screen signals of Qt that tell of a change of monitors.
#include "platform/ScreenChanges.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace mastline {

void StartAtEveryScreenChange(QTimer& settle)
{
    const auto start = [&settle] { settle.start(); };
    const auto followGeometry = [&settle, start](QScreen* screen) {
        QObject::connect(screen, &QScreen::geometryChanged, &settle, start);
    };
    for (QScreen* screen : QGuiApplication::screens())
        followGeometry(screen);
    QObject::connect(qGuiApp, &QGuiApplication::screenAdded, &settle,
                     [start, followGeometry](QScreen* screen) {
                         followGeometry(screen);
                         start();
                     });
    QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, &settle, start);
    QObject::connect(qGuiApp, &QGuiApplication::primaryScreenChanged, &settle, start);
}

} // namespace mastline
