// ActivationFeedback.cpp: one xdg_activation_v1 token per start, waited for on the feedback's own queue.
#include "platform/wayland/ActivationFeedback.h"

#include "platform/wayland/WaylandWait.h"

#include <cstring>
#include <wayland-client.h>
#include <xdg-activation-v1-client.h>

namespace mastline {

namespace {

void GlobalRemoved(void*, wl_registry*, std::uint32_t) {}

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

void ActivationFeedback::Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                                std::uint32_t)
{
    auto* self = static_cast<ActivationFeedback*>(data);
    if (!self->m_activation && std::strcmp(interface, xdg_activation_v1_interface.name) == 0)
        self->m_activation.reset(static_cast<xdg_activation_v1*>(
            wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1)));
}

ActivationFeedback::ActivationFeedback(wl_display* display, std::chrono::milliseconds timeout)
    : m_display(display), m_timeout(timeout), m_queue(display ? wl_display_create_queue(display) : nullptr)
{
    if (!m_queue)
        return;
    m_wrapper.reset(static_cast<wl_display*>(wl_proxy_create_wrapper(display)));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(m_wrapper.get()), m_queue.get());
    m_registry.reset(wl_display_get_registry(m_wrapper.get()));
    static constexpr wl_registry_listener kListener {&ActivationFeedback::Global, GlobalRemoved};
    wl_registry_add_listener(m_registry.get(), &kListener, this);
    bool answered = false;
    const Owned<wl_callback, wl_callback_destroy> sync(wl_display_sync(m_wrapper.get()));
    static constexpr wl_callback_listener kSync {
        [](void* done, wl_callback*, std::uint32_t) { *static_cast<bool*>(done) = true; }};
    wl_callback_add_listener(sync.get(), &kSync, &answered);
    DispatchUntil(
        m_display, m_queue.get(), [&answered] { return answered; }, m_timeout);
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
    DispatchUntil(
        m_display, m_queue.get(), [&answer] { return answer.Done; }, m_timeout);
    return answer.Token;
}

void ActivationFeedback::DestroyWrapper(wl_display* wrapper)
{
    wl_proxy_wrapper_destroy(wrapper);
}

void ActivationFeedback::DestroyRegistry(wl_registry* registry)
{
    wl_registry_destroy(registry);
}

void ActivationFeedback::DestroyActivation(xdg_activation_v1* activation)
{
    xdg_activation_v1_destroy(activation);
}

} // namespace mastline
