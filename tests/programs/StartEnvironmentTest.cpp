// StartEnvironmentTest.cpp: the environment each start gets: the bar's first one, with the start's own id.
#include "platform/programs/StartEnvironment.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace mastline {
namespace {

struct IdCase {
    const char* Name;
    std::string Id;
    StartupIdKind Kind;
    std::vector<std::string> Expected;
};

// The bar's own id and token were handed to the bar: a program given them would take another's start
// for its own, so they are always dropped, and only the start's id is passed on, under the names its kind
// is read by.
TEST(StartEnvironment, PassesOnlyTheStartsOwnIdUnderTheNamesOfItsKind)
{
    const StartEnvironment captured({"HOME=/home/u", "DESKTOP_STARTUP_ID=the-bars-own",
                                     "XDG_ACTIVATION_TOKEN=the-bars-token", "LANG=de_DE.UTF-8"});
    const std::vector<IdCase> cases {
        {"no id", "", StartupIdKind::X11StartupId, {"HOME=/home/u", "LANG=de_DE.UTF-8"}},
        {"no token", "", StartupIdKind::ActivationToken, {"HOME=/home/u", "LANG=de_DE.UTF-8"}},
        {"an X11 startup id",
         "x11-id",
         StartupIdKind::X11StartupId,
         {"HOME=/home/u", "LANG=de_DE.UTF-8", "DESKTOP_STARTUP_ID=x11-id"}},
        {"a Wayland token",
         "token",
         StartupIdKind::ActivationToken,
         {"HOME=/home/u", "LANG=de_DE.UTF-8", "DESKTOP_STARTUP_ID=token", "XDG_ACTIVATION_TOKEN=token"}},
    };
    for (const IdCase& c : cases) {
        std::vector<std::string> given = captured.ForStart(c.Id, c.Kind);
        std::vector<std::string> expected = c.Expected;
        std::sort(given.begin(), given.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(given, expected) << c.Name;
    }
}

} // namespace
} // namespace mastline
