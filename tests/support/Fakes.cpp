// Fakes.cpp: stand-ins for the platform services, for tests.
#include "tests/support/Fakes.h"

#include <QWidget>
#include <algorithm>
#include <chrono>

namespace mastline::testing {
namespace {

// The calendar of std::chrono, used as a clock without a time zone.
LocalDateTime MovedOn(const LocalDateTime& time, int milliseconds)
{
    using namespace std::chrono;
    const sys_days day = year_month_day {year {time.Year}, month {static_cast<unsigned>(time.Month)},
                                         std::chrono::day {static_cast<unsigned>(time.Day)}};
    const sys_time<std::chrono::milliseconds> then =
        day + hours {time.Hour} + minutes {time.Minute} + seconds {time.Second} +
        std::chrono::milliseconds {time.Millisecond + milliseconds};
    const sys_days thenDay = floor<days>(then);
    const year_month_day date {thenDay};
    const hh_mm_ss clock {floor<std::chrono::milliseconds>(then - thenDay)};
    // The weekday moves with the days, so that a test's chosen weekday stays its own.
    const int weekday = (time.Weekday - 1 + static_cast<int>((thenDay - day).count() % 7) + 7) % 7 + 1;
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            weekday,
            static_cast<int>(clock.hours().count()),
            static_cast<int>(clock.minutes().count()),
            static_cast<int>(clock.seconds().count()),
            static_cast<int>(clock.subseconds().count())};
}

} // namespace

void FakeClock::Advance(int milliseconds)
{
    Timers.Advance(milliseconds, [this](int step) { Time = MovedOn(Time, step); });
}

int FakeReport::Count(const std::string& kind) const
{
    return static_cast<int>(
        std::count_if(Messages.begin(), Messages.end(), [&](const Message& m) { return m.Kind == kind; }));
}

Report::Answer FakeReport::Ask(const std::string& title, const std::string& question,
                               const std::string& first, const std::string& second)
{
    Messages.push_back({"question", title, question});
    Offered.emplace_back(first, second);
    if (Answers.empty())
        return Answer::None;
    const Answer answer = Answers.front();
    Answers.erase(Answers.begin());
    return answer;
}

void FakeDesktop::SetWindowPos(WindowHandle window, std::int32_t x, std::int32_t y, std::int32_t width,
                               std::int32_t height, Stacking stacking)
{
    Placements.push_back({x, y, width, height, stacking});
    MovedTop.reset();
    NullDesktop::SetWindowPos(window, x, y, width, height, stacking);
}

std::int32_t FakeDesktop::WindowTop(WindowHandle) const
{
    if (MovedTop)
        return *MovedTop;
    return Placements.empty() ? 0 : Placements.back().Y;
}

std::unique_ptr<ButtonKeys> FakeDesktop::TakeButtonKeys(std::function<void(int number)> pressed)
{
    KeyPressed = std::move(pressed);
    return NullDesktop::TakeButtonKeys({});
}

Registration FakeDesktop::RegisterAppBar(WindowHandle)
{
    ++Registrations;
    if (!RegistrationFailure.empty())
        return {false, RegistrationFailure};
    return {};
}

namespace {
StartResult Outcome(bool fail, std::vector<std::string>& started, const std::string& what)
{
    if (fail)
        return {false, "cannot start " + what + ": no such file"};
    started.push_back(what);
    return {true, ""};
}
} // namespace

StartResult FakePrograms::StartCommandLine(const std::string& commandLine)
{
    return Outcome(Fail, Started, commandLine);
}
StartResult FakePrograms::StartFileManager()
{
    return Outcome(Fail, Started, "<file manager>");
}
StartResult FakePrograms::StartDateTimeSettings()
{
    return Outcome(Fail, Started, "<date and time>");
}

ProgramDescription FakePrograms::Describe(const std::string& program) const
{
    const auto found = Described.find(program);
    if (found == Described.end())
        return DescribeFrom ? DescribeFrom->Describe(program) : ProgramDescription {};
    if (WhileDescribing)
        WhileDescribing(program);
    return found->second;
}

} // namespace mastline::testing
