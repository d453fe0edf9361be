// BoundedText.cpp: reads through the file service in chunks and stops one byte past the limit.
#include "converter/import/BoundedText.h"

#include "platform/Quoted.h"

#include <cerrno>
#include <cstring>

namespace mastline {

TextReading ReadBoundedText(Files& files, const std::string& path, std::size_t limit)
{
    OpenResult opened = files.OpenForReading(path);
    if (!opened.File)
        return {std::nullopt, Quoted(path) + " cannot be read (" + opened.Failure.Reason + ")"};
    std::string text;
    char buffer[16384];
    for (;;) {
        const std::ptrdiff_t count = opened.File->Read(buffer, sizeof buffer);
        if (count < 0)
            return {std::nullopt, Quoted(path) + " cannot be read (" + std::strerror(errno) + ")"};
        if (count == 0)
            return {std::move(text), ""};
        text.append(buffer, static_cast<std::size_t>(count));
        if (text.size() > limit)
            return {std::nullopt, Quoted(path) + " is larger than " + std::to_string(limit / 1024) +
                                      " KiB, more than a configuration file holds"};
    }
}

} // namespace mastline
