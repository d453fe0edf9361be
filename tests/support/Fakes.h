// Fakes.h: stand-ins for the platform services, for tests.
#pragma once

#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Programs.h"
#include "platform/Report.h"

#include <string>
#include <vector>

namespace mastline::testing {

class FakeClock : public Clock {
public:
    LocalDateTime Now() const override { return Time; }
    LocalDateTime Time {};
};

class FakeReport : public Report {
public:
    struct Message {
        std::string Kind; // "failure", "warning" or "notice"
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
    int Count(const std::string& kind) const;
    std::vector<Message> Messages;
};

class FakeDesktop : public Desktop {
public:
    struct Placement {
        std::int32_t X, Y, Width, Height;
        Stacking Stack;
    };
    std::int32_t ScreenWidthPixels() const override { return ScreenWidth; }
    std::int32_t ScreenHeightPixels() const override { return ScreenHeight; }
    void SetWindowPos(QWidget& window, std::int32_t x, std::int32_t y, std::int32_t width,
                      std::int32_t height, Stacking stacking) override;
    ScreenPoint CursorPos() const override { return Cursor; }
    std::int32_t WindowTop(const QWidget& window) const override;
    void RegisterAppBar(QWidget&) override { ++Registrations; }
    void MarkSecondaryWindow(QWidget& window, QWidget& owner) override
    {
        Secondary.push_back({&window, &owner});
    }

    std::int32_t ScreenWidth {1024};
    std::int32_t ScreenHeight {768};
    ScreenPoint Cursor {};
    std::vector<Placement> Placements;
    int Registrations {0};
    struct SecondaryMark {
        const QWidget* Window;
        const QWidget* Owner;
    };
    std::vector<SecondaryMark> Secondary;
};

class FakePrograms : public Programs {
public:
    StartResult StartCommandLine(const std::string& commandLine) override;
    StartResult StartFileManager() override;
    StartResult StartDateTimeSettings() override;

    std::vector<std::string> Started; // command lines, "<file manager>" or "<date and time>"
    bool Fail {false};                // every start fails with a reason
};

} // namespace mastline::testing
