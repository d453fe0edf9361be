// OldSettingsFuzzer.cpp: bytes into the old-format reader; what it reads must come out of the current
// format's reader unchanged.
#include "converter/OldSettings.h"
#include "settings/SettingsReader.h"
#include "settings/SettingsWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using namespace mastline;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

bool StartsWithCurrentLine(std::string_view bytes)
{
    std::string_view first = bytes.substr(0, bytes.find('\n'));
    if (first.size() < bytes.size() && !first.empty() && first.back() == '\r')
        first.remove_suffix(1);
    return first == kCurrentVersionLine;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    OldSettingsResult old = ReadOldSettings(bytes);
    Require((old.Kind == OldFileKind::Current) == StartsWithCurrentLine(bytes));
    if (old.Kind == OldFileKind::Damaged) {
        Require(old.Error.Line >= 1 && !old.Error.Expected.empty());
        return 0;
    }
    if (old.Kind == OldFileKind::Current)
        return 0;
    Require(old.Values.EntryCount <= kMaxStoredEntries);

    SettingsReadResult current = ReadSettings(FormatSettings(old.Values));
    Require(current.Ok());
    const SettingsValues& values = current.Values;
    Require(values.Texture == old.Values.Texture);
    Require(values.CountRead == old.Values.EntryCount);
    Require(values.EntryCount == std::max<int>(old.Values.EntryCount, 0));
    Require(values.StartupState == 0 && values.HiddenMode == 0);
    for (int slot = 0; slot < values.EntryCount; ++slot)
        Require(values.Entries[static_cast<std::size_t>(slot)] ==
                old.Values.Entries[static_cast<std::size_t>(slot)]);
    return 0;
}
