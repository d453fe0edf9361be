// LaunchRequest.h: the bytes of the launch socket: a button number asked for, and the bar's short answer.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace mastline {

// A request is the button's number in decimal, one to three digits, and a line feed: "2\n". Nothing else
// travels to the bar, never a command line.
inline constexpr std::size_t kLaunchRequestMostBytes = 4;
inline constexpr int kLaunchNumberMost = 999;

// The request for number, which must lie in 0 to kLaunchNumberMost.
std::string LaunchRequestBytes(int number);

// Whether the bar has read enough to decide: a line feed came, or as many bytes as a request can hold.
bool LaunchRequestEnded(std::string_view bytes);

// The number asked for, when bytes are exactly one request; nothing for anything else.
std::optional<int> ParseLaunchRequest(std::string_view bytes);

enum class LaunchAnswer {
    Started,    // the button flashes and its program starts, as on a double click
    OutOfRange, // no button of that number is shown
    Busy        // the configuration dialog is open: the bar takes no input
};

struct LaunchReply {
    LaunchAnswer Answer {LaunchAnswer::Started};
    int ShownButtons {0}; // with OutOfRange: how many user buttons the bar shows, 0 to 99
};

// The answers are "ok\n", "busy\n" and "range N\n", N being the number of buttons shown.
inline constexpr std::size_t kLaunchAnswerMostBytes = 16;
std::string LaunchAnswerBytes(const LaunchReply& reply);

// The reply that bytes hold, when they are exactly one answer.
std::optional<LaunchReply> ParseLaunchAnswer(std::string_view bytes);

} // namespace mastline
