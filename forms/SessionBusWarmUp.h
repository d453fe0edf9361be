// SessionBusWarmUp.h: the session bus connection, made while the program builds its first window.
#pragma once

namespace mastline {

// Qt's accessibility bridge connects to the session bus when the first widget is shown, and the first
// map waits for it: about 2 ms of the start. Made on a worker as soon as the application exists, the
// connection is there, or on its way, when the bridge asks for it. Without a bus nothing changes: the
// bridge finds no connection either way.
void ConnectSessionBusInBackground();

} // namespace mastline
