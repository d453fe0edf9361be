// FileTitle.h: the title of a file as the Path and Icon boxes show it, with the platform call's buffer rule.
#pragma once

#include <cstddef>
#include <string>

namespace mastline {

inline constexpr int kFileTitleBufferSize = 20;

// Stands in for the platform's file-title call. Writes the zero-terminated title of path (its last
// component, extension included) into buffer and returns 0; returns the size needed, terminating zero
// included, when it does not fit in bufferSize bytes (buffer untouched); returns -1 for a path it rejects:
// an empty path, or one that ends in a separator and so names no file.
int GetFileTitle(const std::string& path, char* buffer, int bufferSize);

// The box's text: the title when it fits a fresh 20-byte buffer with its terminating zero, else empty.
// Sizes count bytes, as the buffer does: a title of 19 bytes shows whole, one of 20 or more leaves the box
// empty.
std::string FileTitleForBox(const std::string& path);

} // namespace mastline
