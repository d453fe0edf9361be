// LayerSurfaceTest.cpp: the layer surface's requests and its wait for the first configure, against a small
// compositor of the test's own that configures, stays silent or closes the surface.
#include "platform/wayland/LayerSurface.h"

#include "platform/wayland/LayerShell.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"
#include "tests/wayland/TestServer.h"

#include <gtest/gtest.h>
#include <mutex>
#include <wayland-client.h>
#include <wlr-layer-shell-unstable-v1-client.h>

namespace mastline {
namespace {

constexpr const char* kSocket = "mastline-layer-test";

enum class Behaviour { Configures, StaysSilent, Closes };

// What the compositor was last asked for, read by the test after a round trip.
struct Asked {
    std::uint32_t Anchor {0};
    std::uint32_t Width {0};
    std::uint32_t Height {0};
    std::int32_t Top {0}, Right {0}, Bottom {0};
    std::int32_t Zone {0};
    std::uint32_t Keyboard {99};
    std::uint32_t Layer {99};
    int Acks {0};
    int Commits {0};
};

class TestCompositor : public testing::TestServer {
public:
    explicit TestCompositor(Behaviour behaviour) : TestServer(kSocket), m_behaviour(behaviour)
    {
        wl_global_create(Display(), &wl_compositor_interface, 4, this, &TestCompositor::BindCompositor);
        wl_global_create(Display(), &zwlr_layer_shell_v1_interface, 1, this, &TestCompositor::BindShell);
        Start();
    }

    Asked Seen()
    {
        const std::lock_guard lock(Lock());
        return m_asked;
    }

private:
    // One dispatcher per kind of object: the requests the bar sends, by their opcodes in the protocol.
    static int Compositor(const void*, void* target, std::uint32_t opcode, const wl_message*,
                          wl_argument* args)
    {
        auto* resource = static_cast<wl_resource*>(target);
        auto* self = static_cast<TestCompositor*>(wl_resource_get_user_data(resource));
        if (opcode == 0) { // create_surface
            Make(wl_resource_get_client(resource), &wl_surface_interface, wl_resource_get_version(resource),
                 args[0].n, &TestCompositor::Surface, self);
        }
        return 0;
    }
    static int Surface(const void*, void* target, std::uint32_t opcode, const wl_message*, wl_argument*)
    {
        auto* resource = static_cast<wl_resource*>(target);
        auto* self = static_cast<TestCompositor*>(wl_resource_get_user_data(resource));
        if (opcode == 0) // destroy
            wl_resource_destroy(resource);
        else if (opcode == 6) // commit
            self->Committed();
        return 0;
    }
    static int Shell(const void*, void* target, std::uint32_t opcode, const wl_message*, wl_argument* args)
    {
        auto* resource = static_cast<wl_resource*>(target);
        auto* self = static_cast<TestCompositor*>(wl_resource_get_user_data(resource));
        if (opcode == 0) { // get_layer_surface(id, surface, output, layer, namespace)
            self->m_layer = Make(wl_resource_get_client(resource), &zwlr_layer_surface_v1_interface,
                                 wl_resource_get_version(resource), args[0].n, &TestCompositor::Layer, self);
            const std::lock_guard lock(self->Lock());
            self->m_asked.Layer = args[3].u;
        } else if (opcode == 1) {
            wl_resource_destroy(resource);
        }
        return 0;
    }
    static int Layer(const void*, void* target, std::uint32_t opcode, const wl_message*, wl_argument* args)
    {
        auto* resource = static_cast<wl_resource*>(target);
        auto* self = static_cast<TestCompositor*>(wl_resource_get_user_data(resource));
        const std::lock_guard lock(self->Lock());
        Asked& asked = self->m_asked;
        switch (opcode) {
        case 0:
            asked.Width = args[0].u;
            asked.Height = args[1].u;
            break;
        case 1:
            asked.Anchor = args[0].u;
            break;
        case 2:
            asked.Zone = args[0].i;
            break;
        case 3:
            asked.Top = args[0].i;
            asked.Right = args[1].i;
            asked.Bottom = args[2].i;
            break;
        case 4:
            asked.Keyboard = args[0].u;
            break;
        case 6:
            ++asked.Acks;
            break;
        case 7:
            self->m_layer = nullptr;
            wl_resource_destroy(resource);
            break;
        default:
            break;
        }
        return 0;
    }
    void Committed()
    {
        {
            const std::lock_guard lock(Lock());
            ++m_asked.Commits;
        }
        if (!m_layer || m_answered)
            return;
        m_answered = true;
        if (m_behaviour == Behaviour::Configures)
            wl_resource_post_event(m_layer, 0, 7u, 64u, 448u); // configure(serial, width, height)
        else if (m_behaviour == Behaviour::Closes)
            wl_resource_post_event(m_layer, 1); // closed
    }
    static void BindCompositor(wl_client* client, void* data, std::uint32_t version, std::uint32_t id)
    {
        Make(client, &wl_compositor_interface, static_cast<int>(version), id, &TestCompositor::Compositor,
             data);
    }
    static void BindShell(wl_client* client, void* data, std::uint32_t version, std::uint32_t id)
    {
        Make(client, &zwlr_layer_shell_v1_interface, static_cast<int>(version), id, &TestCompositor::Shell,
             data);
    }

    Behaviour m_behaviour;
    wl_resource* m_layer {nullptr};
    bool m_answered {false};
    Asked m_asked;
};

// The bar's side: a connection, a wl_surface as Qt would have made it, and the shell.
class Client {
public:
    Client() : m_display(wl_display_connect(kSocket))
    {
        EXPECT_NE(m_display, nullptr);
        m_registry = wl_display_get_registry(m_display);
        static constexpr wl_registry_listener kListener {
            [](void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
                if (std::string(interface) == wl_compositor_interface.name)
                    static_cast<Client*>(data)->m_compositor = static_cast<wl_compositor*>(
                        wl_registry_bind(registry, name, &wl_compositor_interface, 4));
            },
            [](void*, wl_registry*, std::uint32_t) {}};
        wl_registry_add_listener(m_registry, &kListener, this);
        wl_display_roundtrip(m_display);
        m_surface = wl_compositor_create_surface(m_compositor);
        m_shell = std::make_unique<LayerShell>(m_display);
    }
    ~Client()
    {
        m_shell.reset();
        wl_surface_destroy(m_surface);
        wl_compositor_destroy(m_compositor);
        wl_registry_destroy(m_registry);
        wl_display_disconnect(m_display);
    }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    wl_display* Display() const { return m_display; }
    wl_surface* Surface() const { return m_surface; }
    const LayerShell& Shell() const { return *m_shell; }

private:
    wl_display* m_display;
    wl_registry* m_registry {nullptr};
    wl_compositor* m_compositor {nullptr};
    wl_surface* m_surface {nullptr};
    std::unique_ptr<LayerShell> m_shell;
};

class LayerSurfaceTest : public ::testing::Test {
protected:
    testing::TempDir m_runtime;
    testing::ScopedVariable m_runtimeDir {"XDG_RUNTIME_DIR", m_runtime.Path()};
    const ScreenRect m_monitor {0, 0, 1280, 800};
    const LayerPlacement m_tucked = PlacementFor({1216, 736, 64, 448}, m_monitor);
};

TEST_F(LayerSurfaceTest, AsksForTheTopLayerTheRightEdgeAndNoKeyboardAndAcksTheConfigure)
{
    TestCompositor compositor(Behaviour::Configures);
    Client client;
    ASSERT_NE(client.Shell().Shell(), nullptr);
    LayerSurface surface(client.Shell(), client.Surface(), nullptr, nullptr);
    ASSERT_TRUE(surface.Configure(m_tucked, 64, std::chrono::milliseconds(2000)));
    wl_display_roundtrip(client.Display());
    const Asked asked = compositor.Seen();
    EXPECT_EQ(asked.Layer, ZWLR_LAYER_SHELL_V1_LAYER_TOP);
    EXPECT_EQ(asked.Keyboard, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE);
    EXPECT_EQ(asked.Anchor, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
    EXPECT_EQ(asked.Width, 64u);
    EXPECT_EQ(asked.Height, 448u);
    EXPECT_EQ(asked.Top, 736);
    EXPECT_EQ(asked.Bottom, 0);
    EXPECT_EQ(asked.Zone, 64);
    EXPECT_EQ(asked.Acks, 1);

    // Later changes go out at once, on the connection's own queue now.
    surface.Place(PlacementFor({1216, 0, 64, 448}, m_monitor));
    surface.SetExclusiveZone(-1);
    wl_display_roundtrip(client.Display());
    const Asked moved = compositor.Seen();
    EXPECT_EQ(moved.Top, 0);
    EXPECT_EQ(moved.Height, 448u);
    EXPECT_EQ(moved.Zone, -1);
    EXPECT_EQ(moved.Commits, 3);
    // What did not change is not sent again, and costs no commit.
    surface.SetExclusiveZone(-1);
    wl_display_roundtrip(client.Display());
    EXPECT_EQ(compositor.Seen().Commits, 3);
}

TEST_F(LayerSurfaceTest, ACompositorThatNeverConfiguresOrClosesAtOnceFailsTheWait)
{
    {
        TestCompositor compositor(Behaviour::StaysSilent);
        Client client;
        LayerSurface surface(client.Shell(), client.Surface(), nullptr, nullptr);
        EXPECT_FALSE(surface.Configure(m_tucked, 64, std::chrono::milliseconds(200)));
        EXPECT_FALSE(surface.Closed());
    }
    TestCompositor compositor(Behaviour::Closes);
    Client client;
    bool told = false;
    LayerSurface surface(client.Shell(), client.Surface(), nullptr, [&told] { told = true; });
    EXPECT_FALSE(surface.Configure(m_tucked, 64, std::chrono::milliseconds(2000)));
    EXPECT_TRUE(surface.Closed());
    EXPECT_FALSE(told); // a surface closed before it was ever shown is the waiter's to report
}

} // namespace
} // namespace mastline
