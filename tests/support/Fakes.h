// Fakes.h: stand-ins for the platform services, for tests.
#pragma once

#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/NullDesktop.h"
#include "platform/Programs.h"
#include "platform/Report.h"
#include "tests/support/ManualTimers.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mastline::testing {

// The local time the test sets, and the timers that run on it: Advance moves both, so that each timer
// finds the time of its moment when it runs out.
class FakeClock : public Clock {
public:
    LocalDateTime Now() const override { return Time; }
    // Moves Time on by milliseconds, across seconds, days and months, running the timers due on the way.
    void Advance(int milliseconds);

    LocalDateTime Time {};
    ManualTimers Timers;
};

class FakeReport : public Report {
public:
    struct Message {
        std::string Kind; // "failure", "warning", "notice" or "question"
        std::string Title;
        std::string Sentence;
    };
    void Failure(const std::string& title, const std::string& sentence) override
    {
        Messages.push_back({"failure", title, sentence});
    }
    void Warning(const std::string& sentence) override { Messages.push_back({"warning", "", sentence}); }
    void Notice(const std::string& title, const std::string& sentence) override
    {
        Messages.push_back({"notice", title, sentence});
    }
    // Records the question and gives the next of Answers, or None when the test gave no more.
    Answer Ask(const std::string& title, const std::string& question, const std::string& first,
               const std::string& second) override;
    int Count(const std::string& kind) const;
    std::vector<Message> Messages;
    std::vector<Answer> Answers;                              // given in order, one a question
    std::vector<std::pair<std::string, std::string>> Offered; // each question's two answers
};

// A null desktop whose monitor, cursor and window top the test sets, recording what the bar asks of it.
class FakeDesktop : public NullDesktop {
public:
    struct Placement {
        std::int32_t X, Y, Width, Height;
        Stacking Stack;
    };
    ScreenRect Monitor() const override { return {ScreenLeft, ScreenTop, ScreenWidth, ScreenHeight}; }
    TwipsPerPixel Twips() const override { return TwipsPerPixels; }
    void SetWindowPos(WindowHandle window, std::int32_t x, std::int32_t y, std::int32_t width,
                      std::int32_t height, Stacking stacking) override;
    ScreenPoint CursorPos() const override { return Cursor; }
    // MovedTop when set (a window manager moved the bar), else the last placement's top.
    std::int32_t WindowTop(WindowHandle window) const override;
    Registration RegisterAppBar(WindowHandle) override;
    void ReserveSpace(WindowHandle, const ScreenRect& rectangle) override { Reserved.push_back(rectangle); }
    void MarkSecondaryWindow(WindowHandle window, WindowHandle owner) override
    {
        Secondary.push_back({window, owner});
    }
    void OnMonitorsChanged(std::function<void()> handler) override { MonitorsChanged = std::move(handler); }
    // Keeps pressed in KeyPressed, for the test to press a key; the keys held are none, as the null
    // desktop's.
    std::unique_ptr<ButtonKeys> TakeButtonKeys(std::function<void(int number)> pressed) override;

    std::int32_t ScreenLeft {0};
    std::int32_t ScreenTop {0};
    std::int32_t ScreenWidth {1024};
    std::int32_t ScreenHeight {768};
    TwipsPerPixel TwipsPerPixels {};
    ScreenPoint Cursor {};
    std::optional<std::int32_t> MovedTop;
    std::vector<Placement> Placements;
    std::vector<ScreenRect> Reserved;
    int Registrations {0};
    std::string RegistrationFailure; // when not empty, every registration fails with it
    std::function<void()> MonitorsChanged;
    std::function<void(int number)> KeyPressed; // empty until the bar asks for the keys
    struct SecondaryMark {
        WindowHandle Window;
        WindowHandle Owner;
    };
    std::vector<SecondaryMark> Secondary;
};

// Starts nothing: it records what it was asked to start. Describe answers from the table the test fills, a
// program not in it from DescribeFrom when there is one (the real description of the files a test made),
// else as Missing. The table and the hook are set before the bar or the dialog asks, which they may do from
// the icon workers.
class FakePrograms : public Programs {
public:
    FakePrograms() = default;
    explicit FakePrograms(const Programs& describeFrom) : DescribeFrom(&describeFrom) {}

    StartResult StartCommandLine(const std::string& commandLine) override;
    StartResult StartFileManager() override;
    StartResult StartDateTimeSettings() override;
    ProgramDescription Describe(const std::string& program) const override;

    std::vector<std::string> Started; // command lines, "<file manager>" or "<date and time>"
    bool Fail {false};                // every start fails with a reason
    std::map<std::string, ProgramDescription> Described;
    const Programs* DescribeFrom {nullptr};
    // Called with each program answered from the table, on the thread that asked, before the answer.
    std::function<void(const std::string& program)> WhileDescribing;
};

} // namespace mastline::testing
