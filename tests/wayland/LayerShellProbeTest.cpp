// LayerShellProbeTest.cpp: the probe of the compositor, against a small compositor of the test's own.
#include "platform/wayland/LayerShellProbe.h"

#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"
#include "tests/wayland/TestServer.h"

#include <chrono>
#include <gtest/gtest.h>
#include <wlr-layer-shell-unstable-v1-client.h>

namespace mastline {
namespace {

constexpr const char* kSocket = "mastline-probe-test";

void BindNothing(wl_client* client, void*, std::uint32_t version, std::uint32_t id)
{
    wl_resource_create(client, &zwlr_layer_shell_v1_interface, static_cast<int>(version), id);
}

enum class Answers { Yes, Never };

// A compositor that offers a layer-shell or not, and that answers or never does.
struct TestCompositor : testing::TestServer {
    TestCompositor(bool layerShell, Answers answers) : TestServer(kSocket)
    {
        if (layerShell)
            wl_global_create(Display(), &zwlr_layer_shell_v1_interface, 1, nullptr, BindNothing);
        if (answers == Answers::Yes)
            Start();
    }
};

class LayerShellProbe : public ::testing::Test {
protected:
    testing::TempDir m_runtime;
    testing::ScopedVariable m_runtimeDir {"XDG_RUNTIME_DIR", m_runtime.Path()};
    testing::ScopedVariable m_wayland {"WAYLAND_DISPLAY", std::string(kSocket)};
};

TEST_F(LayerShellProbe, TellsWhetherTheCompositorOffersALayerShell)
{
    {
        const TestCompositor sway(true, Answers::Yes);
        EXPECT_EQ(ProbeCompositor(), CompositorOffer::LayerShell);
    }
    const TestCompositor gnome(false, Answers::Yes);
    EXPECT_EQ(ProbeCompositor(), CompositorOffer::NoLayerShell);
}

TEST_F(LayerShellProbe, NoCompositorOrOneThatNeverAnswersIsNoConnectionWithinTheBound)
{
    EXPECT_EQ(ProbeCompositor(), CompositorOffer::NoConnection); // nothing listens on the socket

    const TestCompositor hung(true, Answers::Never);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ProbeCompositor(std::chrono::milliseconds(200)), CompositorOffer::NoConnection);
    // The bound holds: a hung compositor does not hang the bar's start.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

} // namespace
} // namespace mastline
