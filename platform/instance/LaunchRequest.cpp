// LaunchRequest.cpp: the strict reading of the launch socket's requests and answers.
#include "platform/instance/LaunchRequest.h"

namespace mastline {
namespace {

constexpr int kShownButtonsMost = 99;

// Digits only, at most maxDigits of them, no sign or blank; leading zeros are taken as written.
std::optional<int> Decimal(std::string_view digits, std::size_t maxDigits)
{
    if (digits.empty() || digits.size() > maxDigits)
        return std::nullopt;
    int value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The line without its line feed, when bytes are exactly one line.
std::optional<std::string_view> OneLine(std::string_view bytes)
{
    if (bytes.empty() || bytes.back() != '\n')
        return std::nullopt;
    const std::string_view line = bytes.substr(0, bytes.size() - 1);
    if (line.find('\n') != std::string_view::npos)
        return std::nullopt;
    return line;
}

} // namespace

std::string LaunchRequestBytes(int number)
{
    return std::to_string(number) + "\n";
}

bool LaunchRequestEnded(std::string_view bytes)
{
    return bytes.find('\n') != std::string_view::npos || bytes.size() >= kLaunchRequestMostBytes;
}

std::optional<int> ParseLaunchRequest(std::string_view bytes)
{
    const std::optional<std::string_view> line = OneLine(bytes);
    if (!line)
        return std::nullopt;
    return Decimal(*line, kLaunchRequestMostBytes - 1);
}

std::string LaunchAnswerBytes(const LaunchReply& reply)
{
    switch (reply.Answer) {
    case LaunchAnswer::Started:
        return "ok\n";
    case LaunchAnswer::Busy:
        return "busy\n";
    case LaunchAnswer::OutOfRange:
        break;
    }
    const int shown = reply.ShownButtons < 0                   ? 0
                      : reply.ShownButtons > kShownButtonsMost ? kShownButtonsMost
                                                               : reply.ShownButtons;
    return "range " + std::to_string(shown) + "\n";
}

std::optional<LaunchReply> ParseLaunchAnswer(std::string_view bytes)
{
    const std::optional<std::string_view> line = OneLine(bytes);
    if (!line)
        return std::nullopt;
    if (*line == "ok")
        return LaunchReply {LaunchAnswer::Started, 0};
    if (*line == "busy")
        return LaunchReply {LaunchAnswer::Busy, 0};
    constexpr std::string_view kRange = "range ";
    if (!line->starts_with(kRange))
        return std::nullopt;
    const std::optional<int> shown = Decimal(line->substr(kRange.size()), 2);
    if (!shown)
        return std::nullopt;
    return LaunchReply {LaunchAnswer::OutOfRange, *shown};
}

} // namespace mastline
