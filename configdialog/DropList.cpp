// DropList.cpp: the text/uri-list reader, byte by byte, with its bounds.
#include "configdialog/DropList.h"

#include "platform/files/PercentEscape.h"

#include <optional>

namespace mastline {
namespace {

constexpr std::size_t kShownAddressBytes = 120;
constexpr std::string_view kDropAdvice = " Drop a program, a desktop entry or a document.";

bool SameLetters(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

// The address as a sentence may show it: cut short, and without control bytes that a terminal would obey.
std::string Shown(std::string_view address)
{
    std::string shown(address.substr(0, kShownAddressBytes));
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    return address.size() > kShownAddressBytes ? shown + "..." : shown;
}

// A "%" without two hex digits after it stays as it is, as sloppy sources send such names unescaped.
std::string PercentDecoded(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (const std::optional<char> escaped = EscapedByteAt(text, i)) {
            bytes += *escaped;
            i += 2;
        } else {
            bytes += text[i];
        }
    }
    return bytes;
}

struct AddressReading {
    std::optional<std::string> Path;
    std::string Refusal;
};

AddressReading Refused(std::string sentence)
{
    return {std::nullopt, std::move(sentence)};
}

AddressReading NotHere(std::string_view address)
{
    return Refused("Nothing was added: " + Shown(address) + " is not a file on this computer." +
                   std::string(kDropAdvice));
}

AddressReading CheckedPath(std::string_view address, std::string path)
{
    if (path.empty() || path.front() != '/')
        return Refused("Nothing was added: " + Shown(address) + " names no file." + std::string(kDropAdvice));
    if (path.find('\0') != std::string::npos)
        return Refused("Nothing was added: the path of the dropped file holds a NUL byte, which the settings "
                       "file cannot hold.");
    if (path.find_first_of("\r\n") != std::string::npos)
        return Refused("Nothing was added: the path of the dropped file holds a line break, which the "
                       "settings file cannot hold.");
    if (path.size() > kMaxPathBytes)
        return Refused("Nothing was added: the path of the dropped file is longer than " +
                       std::to_string(kMaxPathBytes) + " bytes, more than this system allows.");
    return {std::move(path), {}};
}

AddressReading ReadAddress(std::string_view address, std::string_view hostName)
{
    if (address.size() > kMaxAddressBytes)
        return Refused("Nothing was added: the drop held an address longer than " +
                       std::to_string(kMaxAddressBytes) + " bytes, which no file's path needs." +
                       std::string(kDropAdvice));
    const std::size_t colon = address.find(':');
    if (colon == std::string_view::npos || !SameLetters(address.substr(0, colon), "file"))
        return NotHere(address);
    std::string_view rest = address.substr(colon + 1);
    if (rest.substr(0, 2) == "//") {
        const std::size_t pathStart = rest.find_first_of("/?#", 2);
        const std::string_view host =
            rest.substr(2, pathStart == std::string_view::npos ? rest.npos : pathStart - 2);
        if (!host.empty() && !SameLetters(host, "localhost") &&
            !(hostName.size() && SameLetters(host, hostName)))
            return NotHere(address);
        rest = pathStart == std::string_view::npos ? std::string_view {} : rest.substr(pathStart);
    }
    return CheckedPath(address, PercentDecoded(rest.substr(0, rest.find_first_of("?#"))));
}

} // namespace

DropList ReadDropList(std::string_view uriList, std::string_view hostName)
{
    DropList list;
    if (uriList.size() > kMaxListBytes) {
        list.Problem = "Nothing was added: the drop's list of files is longer than " +
                       std::to_string(kMaxListBytes / 1024 / 1024) +
                       " MiB. Drop the one file that the button "
                       "is for.";
        return list;
    }
    std::size_t addresses = 0;
    while (!uriList.empty()) {
        const std::size_t end = uriList.find('\n');
        std::string_view line = uriList.substr(0, end);
        uriList = end == std::string_view::npos ? std::string_view {} : uriList.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        if (++addresses > kMaxAddresses)
            return {{},
                    {},
                    "Nothing was added: the drop held more than " + std::to_string(kMaxAddresses) +
                        " files. Drop the one file that the button is for."};
        AddressReading reading = ReadAddress(line, hostName);
        if (reading.Path)
            list.LocalFiles.push_back(std::move(*reading.Path));
        else if (list.Refusal.empty())
            list.Refusal = std::move(reading.Refusal);
    }
    return list;
}

} // namespace mastline
