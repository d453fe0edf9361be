// SettingsStamp.h: what the settings file held when it was read, to tell a change on disk from none.
#pragma once

#include "platform/files/Files.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace mastline {

// Bytes past this many are not looked at: far more than a settings file holds, and a bound on the time a
// look at a stray large file takes. Two files alike in their first this many bytes count as the same.
inline constexpr std::uint64_t kMaxStampedBytes = std::uint64_t {16} * 1024 * 1024;

// The file's bytes by their count and a 64-bit digest, or why there were none to take.
struct SettingsStamp {
    enum class Kind {
        Unknown,    // nothing taken yet; equal to no stamp of a file
        Missing,    // nothing stands at the path
        Unreadable, // something stands there that cannot be read; Digest holds the FileProblem
        Bytes       // the file was read to its end, or to kMaxStampedBytes
    };
    Kind What {Kind::Unknown};
    std::uint64_t Size {0};
    std::uint64_t Digest {0};

    friend bool operator==(const SettingsStamp&, const SettingsStamp&) = default;
};

// Takes the bytes in as they are read, in pieces of any size; the stamp does not depend on the pieces.
class StampMaker {
public:
    void Add(std::string_view bytes);
    // Whether kMaxStampedBytes have been taken: more bytes change nothing.
    bool Full() const { return m_size >= kMaxStampedBytes; }
    SettingsStamp Stamp() const { return {SettingsStamp::Kind::Bytes, m_size, m_digest}; }

private:
    std::uint64_t m_size {0};
    std::uint64_t m_digest {14695981039346656037ULL}; // FNV-1a's offset basis
};

SettingsStamp StampOfBytes(std::string_view bytes);

// Reads what is left of an open file into the maker, up to the bound. False on a read error.
bool StampTheRest(InputFile& file, StampMaker& maker);

// Opens the file through the file service and reads it to its end (never waiting on anything but a
// regular file): Missing when nothing is at the path, Unreadable when it cannot be opened or read.
SettingsStamp StampOfFile(const std::string& path, Files& files);

} // namespace mastline
