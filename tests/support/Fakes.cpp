// Fakes.cpp: stand-ins for the platform services, for tests.
#include "tests/support/Fakes.h"

#include <QWidget>
#include <algorithm>

namespace mastline::testing {

int FakeReport::Count(const std::string& kind) const
{
    return static_cast<int>(
        std::count_if(Messages.begin(), Messages.end(), [&](const Message& m) { return m.Kind == kind; }));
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

} // namespace mastline::testing
