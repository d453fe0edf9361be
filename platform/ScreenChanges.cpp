// ScreenChanges.cpp: the screen signals of Qt that tell of a change of monitors, and the settling timer.
#include "platform/ScreenChanges.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace mastline {

namespace {

constexpr int kSettleMilliseconds = 100;

} // namespace

void SettleAfterScreenChanges(QTimer& settle, std::function<void()> settled)
{
    settle.setSingleShot(true);
    settle.setInterval(kSettleMilliseconds);
    QObject::connect(&settle, &QTimer::timeout, &settle, std::move(settled));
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
