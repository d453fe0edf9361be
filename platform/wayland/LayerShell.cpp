// LayerShell.cpp: binding the layer-shell global with one round trip on the bar's queue.
#include "platform/wayland/LayerShell.h"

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

} // namespace

LayerShell::LayerShell(wl_display* display) : m_queue(display)
{
    m_queue.ListGlobals(
        [this](wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version) {
            if (m_shell || std::strcmp(interface, zwlr_layer_shell_v1_interface.name) != 0)
                return;
            m_shell.reset(static_cast<zwlr_layer_shell_v1*>(wl_registry_bind(
                registry, name, &zwlr_layer_shell_v1_interface, std::min(version, kHighestVersion))));
        },
        kBindTimeout);
}

LayerShell::~LayerShell() = default;

void LayerShell::DestroyShell(zwlr_layer_shell_v1* shell)
{
    if (zwlr_layer_shell_v1_get_version(shell) >= kDestructorVersion)
        zwlr_layer_shell_v1_destroy(shell);
    else
        wl_proxy_destroy(reinterpret_cast<wl_proxy*>(shell));
}

} // namespace mastline
