// DateTimeSettingsProgramsTest.cpp: the order in which date and time settings programs are tried.
#include "platform/programs/DateTimeSettingsPrograms.h"

#include <gtest/gtest.h>

namespace mastline {
namespace {

std::vector<std::string> Names(const std::vector<SettingsProgram>& programs)
{
    std::vector<std::string> names;
    names.reserve(programs.size());
    for (const SettingsProgram& program : programs)
        names.push_back(program.Arguments.front());
    return names;
}

TEST(DateTimeSettingsPrograms, PutsTheCurrentDesktopsProgramFirstAndKeepsTheRestInOrder)
{
    struct Case {
        std::string CurrentDesktop;
        std::string First;
    };
    const std::vector<Case> cases {
        {"", "gnome-control-center"},        {"Unknown", "gnome-control-center"},
        {"KDE", "systemsettings"},           {"ubuntu:GNOME", "gnome-control-center"},
        {"X-Cinnamon", "cinnamon-settings"}, {"lxqt", "lxqt-admin-time"}, // compared without regard to case
        {"Other::XFCE", "time-admin"},
    };
    const std::vector<std::string> fixedOrder = Names(DateTimeSettingsPrograms(""));
    for (const Case& c : cases) {
        std::vector<std::string> ordered = Names(DateTimeSettingsPrograms(c.CurrentDesktop));
        ASSERT_FALSE(ordered.empty()) << c.CurrentDesktop;
        EXPECT_EQ(ordered.front(), c.First) << c.CurrentDesktop;
        std::vector<std::string> rest(ordered.begin() + 1, ordered.end());
        std::vector<std::string> expectedRest = fixedOrder;
        std::erase(expectedRest, c.First);
        EXPECT_EQ(rest, expectedRest) << c.CurrentDesktop;
    }
}

} // namespace
} // namespace mastline
