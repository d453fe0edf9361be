// MemoryBuffers.h: has Qt's Wayland plugin paint the bar into shared memory alone, without loading EGL.
#pragma once

namespace mastline {

// Qt's Wayland plugin loads its EGL client buffer integration (Mesa and its LLVM: some 30 MB of memory and
// 30 ms of the start) even for windows that only ever paint in memory, as every window of the bar does.
// Asks for none, unless the user chose one (QT_WAYLAND_CLIENT_BUFFER_INTEGRATION), and then drops the two
// lines Qt writes about the integration it did not load, so that stderr holds only the bar's sentences.
// Call before the QApplication exists; the programs the bar starts never see the variable.
void PaintInMemoryOnly();

} // namespace mastline
