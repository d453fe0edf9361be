// FileTitle.cpp: the file-title call and the boxes' use of it.
#include "configdialog/FileTitle.h"

namespace mastline {
namespace {

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at the start of text, or 0 when there is none: overlong
// forms, surrogates and values past U+10FFFF are not well formed.
std::size_t SequenceLength(std::string_view text)
{
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range allowed for the second byte
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!IsContinuation(byte(i)))
            return 0;
    return length;
}

} // namespace

std::size_t CharacterCount(std::string_view text)
{
    std::size_t count = 0;
    while (!text.empty()) {
        const std::size_t length = SequenceLength(text);
        text.remove_prefix(length == 0 ? 1 : length);
        ++count;
    }
    return count;
}

int GetFileTitle(const std::string& path, std::string& title, int bufferSize)
{
    // The call sees a zero-terminated path: anything after an embedded zero is not part of it.
    const std::string_view whole(path.c_str());
    const std::size_t slash = whole.find_last_of('/');
    const std::string_view last = slash == std::string_view::npos ? whole : whole.substr(slash + 1);
    if (last.empty())
        return -1;
    const int needed = static_cast<int>(CharacterCount(last)) + 1;
    if (needed > bufferSize)
        return needed;
    title.assign(last);
    return 0;
}

std::string FileTitleForBox(const std::string& path)
{
    std::string title;
    if (GetFileTitle(path, title, kFileTitleBufferSize) != 0)
        return {};
    return title;
}

} // namespace mastline
