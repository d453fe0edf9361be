// LaunchSocketFuzzer.cpp: bytes as a request to the running bar, and as the answer the client reads.
#include "platform/instance/LaunchRequest.h"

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

// A request taken is one short line of digits, its number within what a request can carry, and the
// client's own bytes for that number are read as the same number.
void CheckRequest(std::string_view bytes)
{
    const std::optional<int> number = ParseLaunchRequest(bytes);
    if (!number)
        return;
    Require(bytes.size() <= kLaunchRequestMostBytes && bytes.back() == '\n');
    Require(*number >= 0 && *number <= kLaunchNumberMost);
    Require(LaunchRequestEnded(bytes));
    Require(ParseLaunchRequest(LaunchRequestBytes(*number)) == number);
}

// The bar reads no further than a request can reach: what it decides on is at most that long.
void CheckReadBound(std::string_view bytes)
{
    std::string read;
    for (const char c : bytes) {
        if (LaunchRequestEnded(read))
            break;
        read += c;
    }
    Require(read.size() <= kLaunchRequestMostBytes);
}

// An answer taken is one the bar can give, and gives back the same bytes.
void CheckAnswer(std::string_view bytes)
{
    const std::optional<LaunchReply> reply = ParseLaunchAnswer(bytes);
    if (!reply)
        return;
    Require(bytes.size() <= kLaunchAnswerMostBytes);
    Require(reply->ShownButtons >= 0 && reply->ShownButtons <= 99);
    const std::string again = LaunchAnswerBytes(*reply);
    const std::optional<LaunchReply> reread = ParseLaunchAnswer(again);
    Require(reread && reread->Answer == reply->Answer && reread->ShownButtons == reply->ShownButtons);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckRequest(bytes);
    CheckReadBound(bytes);
    CheckAnswer(bytes);
    return 0;
}
