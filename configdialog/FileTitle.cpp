// FileTitle.cpp: the file-title call and the boxes' use of it.
#include "configdialog/FileTitle.h"

#include <array>
#include <cstring>
#include <string_view>

namespace mastline {

int GetFileTitle(const std::string& path, char* buffer, int bufferSize)
{
    // The call sees a zero-terminated path: anything after an embedded zero is not part of it.
    const std::string_view whole(path.c_str());
    const std::size_t slash = whole.find_last_of('/');
    const std::string_view title = slash == std::string_view::npos ? whole : whole.substr(slash + 1);
    if (title.empty())
        return -1;
    const int needed = static_cast<int>(title.size()) + 1;
    if (buffer == nullptr || needed > bufferSize)
        return needed;
    std::memcpy(buffer, title.data(), title.size());
    buffer[title.size()] = '\0';
    return 0;
}

std::string FileTitleForBox(const std::string& path)
{
    std::array<char, kFileTitleBufferSize> buffer {};
    if (GetFileTitle(path, buffer.data(), kFileTitleBufferSize) != 0)
        return {};
    return std::string(buffer.data());
}

} // namespace mastline
