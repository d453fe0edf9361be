// ActivationFeedback.cpp: one xdg_activation_v1 token per start, waited for on the feedback's own queue.
#include "platform/wayland/ActivationFeedback.h"

#include <cstring>
#include <wayland-client.h>
#include <xdg-activation-v1-client.h>

namespace mastline {

namespace {

void DestroyToken(xdg_activation_token_v1* token)
{
    xdg_activation_token_v1_destroy(token);
}

// The desktop entry's id without its ".desktop", as the activation's app id names it.
std::string AppIdOf(const StartupAnnouncement& announcement)
{
    const std::string& entry = announcement.ApplicationId;
    const std::string suffix = ".desktop";
    const std::size_t slash = entry.rfind('/');
    std::string name = slash == std::string::npos ? entry : entry.substr(slash + 1);
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        name.resize(name.size() - suffix.size());
    return name;
}

} // namespace

ActivationFeedback::ActivationFeedback(wl_display* display, std::chrono::milliseconds timeout)
    : m_timeout(timeout), m_queue(display)
{
    m_queue.ListGlobals(
        [this](wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
            if (!m_activation && std::strcmp(interface, xdg_activation_v1_interface.name) == 0)
                m_activation.reset(static_cast<xdg_activation_v1*>(
                    wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1)));
        },
        m_timeout);
}

ActivationFeedback::~ActivationFeedback() = default;

std::string ActivationFeedback::Begin(const StartupAnnouncement& announcement)
{
    if (!m_activation)
        return "";
    const Owned<xdg_activation_token_v1, DestroyToken> token(
        xdg_activation_v1_get_activation_token(m_activation.get()));
    const std::string appId = AppIdOf(announcement);
    if (!appId.empty())
        xdg_activation_token_v1_set_app_id(token.get(), appId.c_str());
    struct Answer {
        bool Done {false};
        std::string Token;
    } answer;
    static constexpr xdg_activation_token_v1_listener kListener {
        [](void* data, xdg_activation_token_v1*, const char* text) {
            auto* done = static_cast<Answer*>(data);
            done->Token = text ? text : "";
            done->Done = true;
        }};
    xdg_activation_token_v1_add_listener(token.get(), &kListener, &answer);
    xdg_activation_token_v1_commit(token.get());
    m_queue.WaitUntil([&answer] { return answer.Done; }, m_timeout);
    return answer.Token;
}

void ActivationFeedback::DestroyActivation(xdg_activation_v1* activation)
{
    xdg_activation_v1_destroy(activation);
}

} // namespace mastline
