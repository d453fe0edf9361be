// DropListFuzzer.cpp: bytes into the drop-list reader; what it takes is a storable path that survives
// quoting.
#include "configdialog/DropList.h"
#include "configdialog/DroppedEntry.h"
#include "platform/programs/CommandLine.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace mastline;

constexpr std::size_t kMaxSentenceBytes = 400;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckSentence(const std::string& sentence)
{
    if (sentence.empty())
        return;
    Require(sentence.rfind("Nothing was added: ", 0) == 0 && sentence.size() <= kMaxSentenceBytes);
    for (const char c : sentence)
        Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);
}

std::string Escaped(const std::string& path)
{
    std::string address = "file://";
    for (const char c : path) {
        char escape[4];
        std::snprintf(escape, sizeof escape, "%%%02X", static_cast<unsigned char>(c));
        address += c == '/' ? std::string("/") : std::string(escape);
    }
    return address;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const DropList list = ReadDropList(bytes, "fuzzhost");
    CheckSentence(list.Refusal);
    CheckSentence(list.Problem);
    if (!list.Problem.empty())
        Require(list.LocalFiles.empty() && list.Refusal.empty());
    Require(list.LocalFiles.size() <= kMaxAddresses);
    std::string written;
    for (const std::string& path : list.LocalFiles) {
        Require(!path.empty() && path.front() == '/' && path.size() <= kMaxPathBytes);
        Require(path.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
        // A document's button opens it with xdg-open: the bar's splitting must give the path back whole.
        const SplitWords split = SplitCommandLine("xdg-open " + QuotedForCommandLine(path));
        Require(!split.UnclosedQuote && split.Words.size() == 2 && split.Words[1] == path);
        written += Escaped(path) + "\r\n";
    }
    // Written back as a source would write them, the paths read back the same.
    if (written.size() <= kMaxListBytes) {
        const DropList again = ReadDropList(written, "");
        Require(again.LocalFiles == list.LocalFiles && again.Refusal.empty() && again.Problem.empty());
    }
    return 0;
}
