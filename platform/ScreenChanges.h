// ScreenChanges.h: one reading after each change of Qt's screens, whatever the window system.
#pragma once

#include <functional>

class QTimer;

namespace mastline {

// Makes settle a single-shot timer of a tenth of a second that calls settled, and starts it at every change
// of Qt's screens: a screen plugged in or out, another primary, a screen of another size or place. So the
// burst of signals one change brings gives one reading when it runs out. Screens added later are followed
// too. The connections end with the timer; its owner may start it for other reasons as well.
void SettleAfterScreenChanges(QTimer& settle, std::function<void()> settled);

} // namespace mastline
