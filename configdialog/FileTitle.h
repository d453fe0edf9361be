// FileTitle.h: the title of a file as the Path and Icon boxes show it, with the platform call's buffer rule.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mastline {

inline constexpr int kFileTitleBufferSize = 20;

// Stands in for the platform's file-title call, in its wide form, whose buffer counts characters. Sets
// title to the last component of path (extension included) and returns 0 when it fits in bufferSize
// characters with its terminating zero; otherwise leaves title untouched and returns the size needed in
// characters, terminating zero included. Returns -1 for a path it rejects: an empty path, or one that ends
// in a separator and so names no file.
int GetFileTitle(const std::string& path, std::string& title, int bufferSize);

// The box's text: the title when it fits a fresh 20-character buffer with its terminating zero, else
// empty. So a title of 19 characters shows whole and one of 20 or more leaves the box empty.
std::string FileTitleForBox(const std::string& path);

// The characters of UTF-8 text as the user sees them: each code point counts once, and each byte that is
// no part of a well-formed sequence counts as one character, as a text box shows it.
std::size_t CharacterCount(std::string_view text);

} // namespace mastline
