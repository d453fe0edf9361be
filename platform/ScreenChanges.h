// ScreenChanges.h: starts one timer at every change of Qt's screens, whatever the window system.
#pragma once

class QTimer;

namespace mastline {

// A screen plugged in or out, another primary, or a screen of another size or place starts `settle`, a
// single-shot timer, so that the burst of signals one change brings gives one reading when it runs out.
// Screens added later are followed too. The connections end with the timer.
void StartAtEveryScreenChange(QTimer& settle);

} // namespace mastline
