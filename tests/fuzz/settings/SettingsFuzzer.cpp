// SettingsFuzzer.cpp: bytes into the settings reader; a successful read must survive being written back.
#include "settings/NumberConversion.h"
#include "settings/SettingsReader.h"
#include "settings/SettingsWriter.h"
#include "settings/VisibleCount.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using namespace mastline;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

bool SameValues(const SettingsValues& a, const SettingsValues& b)
{
    if (a.Texture != b.Texture || a.EntryCount != b.EntryCount || a.StartupState != b.StartupState ||
        a.HiddenMode != b.HiddenMode)
        return false;
    for (int slot = 0; slot < a.EntryCount; ++slot)
        if (!(a.Entries[static_cast<std::size_t>(slot)] == b.Entries[static_cast<std::size_t>(slot)]))
            return false;
    return true;
}

// The same bytes a few at a time, so that line ends fall across reads.
SettingsReadResult ReadInPieces(std::string_view bytes)
{
    LineReader lines([&bytes](char* buffer, std::size_t size) -> std::ptrdiff_t {
        std::size_t count = std::min<std::size_t>({size, 7, bytes.size()});
        std::memcpy(buffer, bytes.data(), count);
        bytes.remove_prefix(count);
        return static_cast<std::ptrdiff_t>(count);
    });
    return ReadSettings(lines);
}

void CheckConversions(std::string_view text)
{
    ConvertedNumber nearest = ConvertNearest(text);
    ConvertedNumber floor = ConvertFloor(text);
    for (ConvertedNumber number : {nearest, floor}) {
        if (!number.Ok())
            continue;
        std::string decimal = std::to_string(number.Value);
        Require(ConvertNearest(decimal).Value == number.Value && ConvertFloor(decimal).Value == number.Value);
    }
    // The floor lies at most one below the nearest integer; a non-number is one for both.
    if (nearest.Ok() && floor.Ok())
        Require(nearest.Value - floor.Value == 0 || nearest.Value - floor.Value == 1);
    Require((nearest.Fault == NumberFault::NotANumber) == (floor.Fault == NumberFault::NotANumber));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckConversions(bytes.substr(0, bytes.find('\n')));

    SettingsReadResult first = ReadSettings(bytes);
    SettingsReadResult pieces = ReadInPieces(bytes);
    Require(first.Ok() == pieces.Ok());
    if (!first.Ok()) {
        Require(first.Error.Line >= 1 && first.Error.Describe() == pieces.Error.Describe());
        return 0;
    }
    Require(SameValues(first.Values, pieces.Values));
    const SettingsValues& values = first.Values;
    Require(values.EntryCount >= 0 && values.EntryCount <= kMaxStoredEntries);
    for (int height : {0, 480 * 15, 768 * 15, 1024 * 15, 4000 * 15})
        Require(VisibleCountFor(values.CountRead, height, 960) <= values.EntryCount);

    SettingsReadResult again = ReadSettings(FormatSettings(values));
    Require(again.Ok());
    Require(SameValues(values, again.Values));
    return 0;
}
