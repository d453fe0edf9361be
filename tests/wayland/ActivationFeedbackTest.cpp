// ActivationFeedbackTest.cpp: activation tokens for started programs, from a compositor of the test's own.
#include "platform/wayland/ActivationFeedback.h"

#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"
#include "tests/wayland/TestServer.h"

#include <gtest/gtest.h>
#include <wayland-client.h>
#include <xdg-activation-v1-client.h>

namespace mastline {
namespace {

constexpr const char* kSocket = "mastline-activation-test";

enum class Tokens { Given, NeverGiven };

// Offers xdg_activation_v1 and answers each token's commit with "token-N", or never; keeps the app ids.
class TestCompositor : public testing::TestServer {
public:
    explicit TestCompositor(Tokens tokens) : TestServer(kSocket), m_tokens(tokens)
    {
        wl_global_create(Display(), &xdg_activation_v1_interface, 1, this, &TestCompositor::Bind);
        Start();
    }
    std::vector<std::string> AppIds()
    {
        const std::lock_guard lock(Lock());
        return m_appIds;
    }

private:
    static int Activation(const void*, void* target, std::uint32_t opcode, const wl_message*,
                          wl_argument* args)
    {
        auto* resource = static_cast<wl_resource*>(target);
        auto* self = static_cast<TestCompositor*>(wl_resource_get_user_data(resource));
        if (opcode == 0) // destroy
            wl_resource_destroy(resource);
        else if (opcode == 1) // get_activation_token
            Make(wl_resource_get_client(resource), &xdg_activation_token_v1_interface, 1, args[0].n,
                 &TestCompositor::Token, self);
        return 0;
    }
    static int Token(const void*, void* target, std::uint32_t opcode, const wl_message*, wl_argument* args)
    {
        auto* resource = static_cast<wl_resource*>(target);
        auto* self = static_cast<TestCompositor*>(wl_resource_get_user_data(resource));
        if (opcode == 1) { // set_app_id
            const std::lock_guard lock(self->Lock());
            self->m_appIds.emplace_back(args[0].s);
        } else if (opcode == 3 && self->m_tokens == Tokens::Given) { // commit
            const std::string token = "token-" + std::to_string(++self->m_given);
            wl_resource_post_event(resource, 0, token.c_str()); // done
        } else if (opcode == 4) {                               // destroy
            wl_resource_destroy(resource);
        }
        return 0;
    }
    static void Bind(wl_client* client, void* data, std::uint32_t, std::uint32_t id)
    {
        Make(client, &xdg_activation_v1_interface, 1, id, &TestCompositor::Activation, data);
    }

    Tokens m_tokens;
    int m_given {0};
    std::vector<std::string> m_appIds;
};

class ActivationFeedbackTest : public ::testing::Test {
protected:
    testing::TempDir m_runtime;
    testing::ScopedVariable m_runtimeDir {"XDG_RUNTIME_DIR", m_runtime.Path()};
};

TEST_F(ActivationFeedbackTest, EachStartGetsATokenNamedAfterItsDesktopEntry)
{
    TestCompositor compositor(Tokens::Given);
    wl_display* display = wl_display_connect(kSocket);
    ASSERT_NE(display, nullptr);
    {
        ActivationFeedback feedback(display);
        ASSERT_TRUE(feedback.Offered());
        EXPECT_EQ(feedback.Begin(
                      {"Text Editor", "gedit", "", "", "/usr/share/applications/org.gnome.gedit.desktop"}),
                  "token-1");
        EXPECT_EQ(feedback.Begin({"probe", "probe", "", "", ""}), "token-2"); // a plain command line
        feedback.End("token-2", StartupEnd::Now);
        wl_display_roundtrip(display);
        EXPECT_EQ(compositor.AppIds(), std::vector<std::string> {"org.gnome.gedit"});
    }
    wl_display_disconnect(display);
}

TEST_F(ActivationFeedbackTest, NoTokenWhereTheCompositorGivesNoneOrOffersNoActivation)
{
    {
        TestCompositor compositor(Tokens::NeverGiven);
        wl_display* display = wl_display_connect(kSocket);
        ASSERT_NE(display, nullptr);
        {
            ActivationFeedback feedback(display, std::chrono::milliseconds(100));
            ASSERT_TRUE(feedback.Offered());
            EXPECT_EQ(feedback.Begin({"probe", "probe", "", "", ""}), "");
        }
        wl_display_disconnect(display);
    }
    testing::TestServer bare(kSocket);
    bare.Start();
    wl_display* display = wl_display_connect(kSocket);
    ASSERT_NE(display, nullptr);
    {
        ActivationFeedback feedback(display);
        EXPECT_FALSE(feedback.Offered());
        EXPECT_EQ(feedback.Begin({"probe", "probe", "", "", ""}), "");
    }
    wl_display_disconnect(display);
}

TEST(ActivationFeedback, WithoutQtsConnectionNothingIsOffered)
{
    const ActivationFeedback feedback(nullptr);
    EXPECT_FALSE(feedback.Offered());
}

} // namespace
} // namespace mastline
