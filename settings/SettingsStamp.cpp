// SettingsStamp.cpp: the digest of a settings file's bytes, FNV-1a over 64 bits.
#include "settings/SettingsStamp.h"

#include <array>

namespace mastline {

void StampMaker::Add(std::string_view bytes)
{
    constexpr std::uint64_t kPrime = 1099511628211ULL;
    for (const char byte : bytes) {
        if (Full())
            return;
        m_digest = (m_digest ^ static_cast<unsigned char>(byte)) * kPrime;
        ++m_size;
    }
}

SettingsStamp StampOfBytes(std::string_view bytes)
{
    StampMaker maker;
    maker.Add(bytes);
    return maker.Stamp();
}

bool StampTheRest(InputFile& file, StampMaker& maker)
{
    std::array<char, std::size_t {16} * 1024> buffer {};
    while (!maker.Full()) {
        const std::ptrdiff_t got = file.Read(buffer.data(), buffer.size());
        if (got == 0)
            return true;
        if (got < 0)
            return false;
        maker.Add({buffer.data(), static_cast<std::size_t>(got)});
    }
    return true;
}

SettingsStamp StampOfFile(const std::string& path, Files& files)
{
    const OpenResult opened = files.OpenForReading(path);
    if (!opened.File) {
        if (opened.Failure.Problem == FileProblem::Missing)
            return {SettingsStamp::Kind::Missing, 0, 0};
        return {SettingsStamp::Kind::Unreadable, 0, static_cast<std::uint64_t>(opened.Failure.Problem)};
    }
    StampMaker maker;
    if (!StampTheRest(*opened.File, maker))
        return {SettingsStamp::Kind::Unreadable, 0, static_cast<std::uint64_t>(FileProblem::Other)};
    return maker.Stamp();
}

} // namespace mastline
