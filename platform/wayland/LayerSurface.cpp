// LayerSurface.cpp: the layer-shell requests of one surface and the handing of its events to Qt's queue.
#include "platform/wayland/LayerSurface.h"

#include "platform/wayland/LayerShell.h"

#include <wayland-client.h>
#include <wlr-layer-shell-unstable-v1-client.h>

namespace mastline {

namespace {

constexpr const char* kNamespace = "mastline";

} // namespace

LayerSurface::LayerSurface(const LayerShell& shell, wl_surface* surface, wl_output* output,
                           std::function<void()> closed)
    : m_shell(shell), m_surface(surface), m_closedHandler(std::move(closed))
{
    m_role.reset(zwlr_layer_shell_v1_get_layer_surface(shell.Shell(), surface, output,
                                                       ZWLR_LAYER_SHELL_V1_LAYER_TOP, kNamespace));
    static constexpr zwlr_layer_surface_v1_listener kListener {&LayerSurface::Configured,
                                                               &LayerSurface::ClosedByCompositor};
    zwlr_layer_surface_v1_add_listener(m_role.get(), &kListener, this);
    zwlr_layer_surface_v1_set_keyboard_interactivity(m_role.get(),
                                                     ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE);
}

LayerSurface::~LayerSurface() = default;

void LayerSurface::DestroyRole(zwlr_layer_surface_v1* role)
{
    zwlr_layer_surface_v1_destroy(role);
}

bool LayerSurface::Configure(const LayerPlacement& placement, std::int32_t exclusiveZone,
                             std::chrono::milliseconds timeout)
{
    Send(placement);
    m_zone = exclusiveZone;
    zwlr_layer_surface_v1_set_exclusive_zone(m_role.get(), exclusiveZone);
    wl_surface_commit(m_surface);
    m_shell.WaitUntil([this] { return m_configured || m_closed; }, timeout);
    if (!m_configured || m_closed)
        return false;
    // From now on Qt's dispatch delivers the surface's events; any that reached the bar's queue meanwhile
    // are delivered here.
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(m_role.get()), nullptr);
    wl_display_dispatch_queue_pending(m_shell.Display(), m_shell.Queue());
    return !m_closed;
}

void LayerSurface::Place(const LayerPlacement& placement)
{
    if (placement == m_placement || m_closed)
        return;
    Send(placement);
    wl_surface_commit(m_surface);
}

void LayerSurface::SetExclusiveZone(std::int32_t zone)
{
    if (zone == m_zone || m_closed)
        return;
    m_zone = zone;
    zwlr_layer_surface_v1_set_exclusive_zone(m_role.get(), zone);
    wl_surface_commit(m_surface);
}

void LayerSurface::Send(const LayerPlacement& placement)
{
    m_placement = placement;
    zwlr_layer_surface_v1_set_anchor(m_role.get(), placement.Anchor);
    zwlr_layer_surface_v1_set_size(m_role.get(), placement.Width, placement.Height);
    zwlr_layer_surface_v1_set_margin(m_role.get(), placement.MarginTop, placement.MarginRight,
                                     placement.MarginBottom, 0);
}

void LayerSurface::Configured(void* data, zwlr_layer_surface_v1* role, std::uint32_t serial, std::uint32_t,
                              std::uint32_t)
{
    auto* self = static_cast<LayerSurface*>(data);
    zwlr_layer_surface_v1_ack_configure(role, serial);
    // The first configure is answered by the first buffer; a later one needs a commit of its own.
    if (self->m_configured)
        wl_surface_commit(self->m_surface);
    self->m_configured = true;
}

void LayerSurface::ClosedByCompositor(void* data, zwlr_layer_surface_v1*)
{
    auto* self = static_cast<LayerSurface*>(data);
    self->m_closed = true;
    if (self->m_configured && self->m_closedHandler)
        self->m_closedHandler();
}

} // namespace mastline
