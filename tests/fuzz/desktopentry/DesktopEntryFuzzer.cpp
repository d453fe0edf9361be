// DesktopEntryFuzzer.cpp: bytes into the desktop-entry reader and its Exec line; field values stay one word,
// and no line expands beyond its bound.
#include "readers/desktopentry/DesktopEntry.h"
#include "readers/desktopentry/ExecLine.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace mastline;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// Whatever a name or a file holds (but NUL), it reaches the program as exactly one word; only a value long
// enough that the line could pass the limit once quoted (at most four bytes a byte, and two quotes) may be
// refused.
void CheckFieldStaysOneWord(const std::string& value)
{
    if (value.find('\0') != std::string::npos)
        return;
    const ExecWords words = ExpandExecLine("prog %c %k", {"", value, value});
    if (!words.Problem.empty()) {
        Require(8 * value.size() + 10 > kExecLineByteLimit);
        return;
    }
    Require(words.Words.size() == 3 && words.Words[1] == value && words.Words[2] == value);
}

// The words of an expanded line are never more than the limit allows, whatever the codes in it.
void CheckBounded(const ExecWords& words)
{
    std::size_t total = 0;
    for (const std::string& word : words.Words)
        total += word.size();
    Require(total <= kExecLineByteLimit);
}

} // namespace

// GLib keeps the user's language names for the process on first use; taken here, before the inputs, it is
// not counted against the first input as a leak.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ParseDesktopEntry("[Desktop Entry]\nName=x\nName[de]=y\n", "warm-up.desktop");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const DesktopEntryReading reading = ParseDesktopEntry(bytes, "fuzz.desktop");
    Require(reading.Entry.has_value() == reading.Problem.empty());
    if (reading.Entry && reading.Entry->Exec) {
        const DesktopEntry& entry = *reading.Entry;
        const ExecWords words = ExpandExecLine(*entry.Exec, {entry.Icon, entry.Name, entry.File});
        Require(words.Problem.empty() != words.Words.empty());
        CheckBounded(words);
        CheckFieldStaysOneWord(entry.Name);
    }
    CheckFieldStaysOneWord(std::string(bytes.substr(0, 64)));
    return 0;
}
