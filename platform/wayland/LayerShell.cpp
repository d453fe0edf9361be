// LayerShell.cpp: binding the layer-shell global with one round trip on the bar's queue.
#include "platform/wayland/LayerShell.h"

#include "platform/wayland/WaylandWait.h"

#include <algorithm>
#include <cstring>
#include <wayland-client.h>
#include <wlr-layer-shell-unstable-v1-client.h>

namespace mastline {

namespace {

// Version 3 brought the shell's destructor request; 4 the keyboard mode on demand, which the bar does not
// use.
constexpr std::uint32_t kHighestVersion = 4;
constexpr std::uint32_t kDestructorVersion = 3;
constexpr std::chrono::milliseconds kBindTimeout {2000};

void GlobalRemoved(void*, wl_registry*, std::uint32_t) {}

} // namespace

void LayerShell::Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                        std::uint32_t version)
{
    auto* self = static_cast<LayerShell*>(data);
    if (self->m_shell || std::strcmp(interface, zwlr_layer_shell_v1_interface.name) != 0)
        return;
    self->m_shell.reset(static_cast<zwlr_layer_shell_v1*>(wl_registry_bind(
        registry, name, &zwlr_layer_shell_v1_interface, std::min(version, kHighestVersion))));
}

LayerShell::LayerShell(wl_display* display)
    : m_display(display), m_queue(display ? wl_display_create_queue(display) : nullptr)
{
    if (!m_queue)
        return;
    // Requests made through the wrapper create their objects on the bar's queue.
    m_wrapper.reset(static_cast<wl_display*>(wl_proxy_create_wrapper(display)));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(m_wrapper.get()), m_queue.get());
    m_registry.reset(wl_display_get_registry(m_wrapper.get()));
    static constexpr wl_registry_listener kListener {&LayerShell::Global, GlobalRemoved};
    wl_registry_add_listener(m_registry.get(), &kListener, this);
    bool answered = false;
    const Owned<wl_callback, wl_callback_destroy> sync(wl_display_sync(m_wrapper.get()));
    static constexpr wl_callback_listener kSync {
        [](void* done, wl_callback*, std::uint32_t) { *static_cast<bool*>(done) = true; }};
    wl_callback_add_listener(sync.get(), &kSync, &answered);
    WaitUntil([&answered] { return answered; }, kBindTimeout);
}

LayerShell::~LayerShell() = default;

bool LayerShell::WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) const
{
    return m_queue && DispatchUntil(m_display, m_queue.get(), done, timeout);
}

void LayerShell::DestroyShell(zwlr_layer_shell_v1* shell)
{
    if (zwlr_layer_shell_v1_get_version(shell) >= kDestructorVersion)
        zwlr_layer_shell_v1_destroy(shell);
    else
        wl_proxy_destroy(reinterpret_cast<wl_proxy*>(shell));
}

void LayerShell::DestroyWrapper(wl_display* wrapper)
{
    wl_proxy_wrapper_destroy(wrapper);
}

void LayerShell::DestroyRegistry(wl_registry* registry)
{
    wl_registry_destroy(registry);
}

} // namespace mastline
