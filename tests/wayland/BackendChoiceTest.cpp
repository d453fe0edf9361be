// BackendChoiceTest.cpp: which window system the bar runs on, for each session it may start in.
#include "platform/wayland/BackendChoice.h"

#include "tests/support/ScopedVariable.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace mastline {
namespace {

constexpr CompositorOffer kNone = CompositorOffer::NoConnection;
constexpr CompositorOffer kNoShell = CompositorOffer::NoLayerShell;
constexpr CompositorOffer kShell = CompositorOffer::LayerShell;

enum class Outcome { X11, X11WithNote, Wayland, Refused };

TEST(BackendChoice, FollowsTheOptionTheUsersQtPlatformAndWhatTheCompositorOffers)
{
    struct Case {
        BackendEnvironment Environment;       // --platform, QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY, plugin
        std::optional<CompositorOffer> Offer; // none: the compositor must not be asked
        Outcome Expected;
    };
    const std::vector<Case> cases {
        // A session with a layer-shell compositor: native, whether or not XWayland is there.
        {{"", "", ":0", "wayland-0"}, kShell, Outcome::Wayland},
        {{"", "", "", "wayland-1"}, kShell, Outcome::Wayland},
        // GNOME and its kin: XWayland, and a line that says why.
        {{"", "", ":0", "wayland-0"}, kNoShell, Outcome::X11WithNote},
        {{"", "", ":0", "wayland-0"}, kNone, Outcome::X11WithNote},
        // No X server to fall back to: a sentence, not Qt's abort.
        {{"", "", "", "wayland-0"}, kNoShell, Outcome::Refused},
        {{"", "", "", "wayland-0"}, kNone, Outcome::Refused},
        // X11 sessions, and no display at all (left to the display check): the compositor is not asked.
        {{"", "", ":0", ""}, std::nullopt, Outcome::X11},
        {{"", "", "", ""}, std::nullopt, Outcome::X11},
        // --platform decides.
        {{"x11", "", ":0", "wayland-0"}, std::nullopt, Outcome::X11},
        {{"wayland", "", ":0", "wayland-0"}, kShell, Outcome::Wayland},
        {{"wayland", "", ":0", "wayland-0"}, kNoShell, Outcome::Refused}, // no quiet fallback when asked
        {{"wayland", "", ":0", ""}, kNone, Outcome::Refused},
        // The user's Qt platform stands: offscreen and xcb stay X11's, wayland counts as --platform wayland.
        {{"", "offscreen", "", "wayland-0"}, std::nullopt, Outcome::X11},
        {{"", "xcb", ":0", "wayland-0"}, std::nullopt, Outcome::X11},
        {{"", "wayland", ":0", "wayland-0"}, kShell, Outcome::Wayland},
        {{"", "wayland-egl", ":0", "wayland-0"}, kNoShell, Outcome::Refused},
        {{"x11", "wayland", ":0", "wayland-0"}, std::nullopt, Outcome::X11},
        // Without Qt's Wayland plugin: XWayland with a line that says why, the compositor not asked...
        {{"", "", ":0", "wayland-0", false}, std::nullopt, Outcome::X11WithNote},
        // ...a sentence when there is no X server, or when Wayland was asked for...
        {{"", "", "", "wayland-0", false}, std::nullopt, Outcome::Refused},
        {{"wayland", "", ":0", "wayland-0", false}, std::nullopt, Outcome::Refused},
        {{"", "wayland", ":0", "wayland-0", false}, std::nullopt, Outcome::Refused},
        // ...and nothing at all where Wayland was never in question.
        {{"x11", "", ":0", "wayland-0", false}, std::nullopt, Outcome::X11},
        {{"", "", ":0", "", false}, std::nullopt, Outcome::X11},
        {{"", "xcb", ":0", "wayland-0", false}, std::nullopt, Outcome::X11},
    };
    for (const Case& c : cases) {
        const BackendEnvironment& e = c.Environment;
        const std::string name = "--platform=" + e.ForcedPlatform + " QT_QPA_PLATFORM=" + e.QtPlatform +
                                 " DISPLAY=" + e.Display + " WAYLAND_DISPLAY=" + e.WaylandDisplay +
                                 (e.QtWaylandPlugin ? "" : " without Qt's Wayland plugin");
        int probes = 0;
        const BackendDecision decision = ChooseBackend(e, [&] {
            ++probes;
            return c.Offer.value_or(kShell);
        });
        EXPECT_EQ(probes, c.Offer ? 1 : 0) << name;
        switch (c.Expected) {
        case Outcome::X11:
        case Outcome::X11WithNote:
            EXPECT_EQ(decision.Chosen, Backend::X11) << name;
            EXPECT_TRUE(decision.Problem.empty()) << name << ": " << decision.Problem;
            EXPECT_EQ(decision.Note.empty(), c.Expected == Outcome::X11) << name << ": " << decision.Note;
            break;
        case Outcome::Wayland:
            EXPECT_EQ(decision.Chosen, Backend::Wayland) << name;
            EXPECT_TRUE(decision.Problem.empty() && decision.Note.empty()) << name;
            break;
        case Outcome::Refused:
            EXPECT_FALSE(decision.Problem.empty()) << name;
            break;
        }
    }
}

TEST(BackendChoice, SentencesNameWhatIsMissingAndWhatToDo)
{
    const auto offering = [](CompositorOffer offer) { return [offer] { return offer; }; };
    const BackendDecision noShell = ChooseBackend({"wayland", "", "", "wayland-5"}, offering(kNoShell));
    EXPECT_NE(noShell.Problem.find("zwlr_layer_shell_v1"), std::string::npos) << noShell.Problem;
    EXPECT_NE(noShell.Problem.find("\"wayland-5\""), std::string::npos) << noShell.Problem;
    EXPECT_NE(noShell.Problem.find("--platform x11"), std::string::npos) << noShell.Problem;

    const BackendDecision silent = ChooseBackend({"", "", "", "wayland-5"}, offering(kNone));
    EXPECT_NE(silent.Problem.find("No Wayland compositor answers on \"wayland-5\""), std::string::npos)
        << silent.Problem;

    const BackendDecision gnome = ChooseBackend({"", "", ":1", "wayland-0"}, offering(kNoShell));
    EXPECT_NE(gnome.Note.find("no layer-shell"), std::string::npos) << gnome.Note;
    EXPECT_NE(gnome.Note.find("XWayland"), std::string::npos) << gnome.Note;

    const BackendDecision noPlugin =
        ChooseBackend({"wayland", "", ":0", "wayland-0", false}, offering(kShell));
    EXPECT_NE(noPlugin.Problem.find("Qt's Wayland platform plugin is not installed"), std::string::npos)
        << noPlugin.Problem;
    EXPECT_NE(noPlugin.Problem.find("qt6-wayland"), std::string::npos) << noPlugin.Problem;
    EXPECT_NE(noPlugin.Problem.find("--platform x11"), std::string::npos) << noPlugin.Problem;

    const BackendDecision pluginNote = ChooseBackend({"", "", ":2", "wayland-0", false}, offering(kShell));
    EXPECT_NE(pluginNote.Note.find("qt6-wayland"), std::string::npos) << pluginNote.Note;
    EXPECT_NE(pluginNote.Note.find("runs on XWayland (DISPLAY :2)"), std::string::npos) << pluginNote.Note;
}

TEST(BackendChoice, TellsQtItsPlatformButKeepsTheUsersChoice)
{
    struct Case {
        Backend Chosen;
        std::optional<std::string> UserPlatform;
        const char* Platform;
        const char* Bypass; // QT_WAYLAND_USE_BYPASSWINDOWMANAGERHINT afterwards, or null
    };
    const std::vector<Case> cases {
        {Backend::Wayland, std::nullopt, "wayland", "1"},
        {Backend::Wayland, "wayland-egl", "wayland-egl", "1"},
        {Backend::X11, std::nullopt, "xcb", nullptr},
        {Backend::X11, "offscreen", "offscreen", nullptr},
    };
    for (const Case& c : cases) {
        testing::ScopedVariable platform("QT_QPA_PLATFORM", c.UserPlatform);
        testing::ScopedVariable bypass("QT_WAYLAND_USE_BYPASSWINDOWMANAGERHINT", std::nullopt);
        testing::ScopedVariable mitShm("QT_XCB_NO_MITSHM", std::nullopt);
        PrepareQtFor(c.Chosen);
        ASSERT_NE(std::getenv("QT_QPA_PLATFORM"), nullptr);
        EXPECT_STREQ(std::getenv("QT_QPA_PLATFORM"), c.Platform);
        if (c.Bypass)
            EXPECT_STREQ(std::getenv("QT_WAYLAND_USE_BYPASSWINDOWMANAGERHINT"), c.Bypass);
        else
            EXPECT_EQ(std::getenv("QT_WAYLAND_USE_BYPASSWINDOWMANAGERHINT"), nullptr);
        // Shared-memory pictures are an X11 matter only.
        EXPECT_EQ(std::getenv("QT_XCB_NO_MITSHM") != nullptr, c.Chosen == Backend::X11);
    }
}

} // namespace
} // namespace mastline
