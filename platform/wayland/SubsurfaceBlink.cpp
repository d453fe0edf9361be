// SubsurfaceBlink.cpp: the subsurface, its one shared-memory buffer, and the restacking that blinks it.
#include "platform/wayland/SubsurfaceBlink.h"

#include "platform/wayland/QtConnection.h"
#include "platform/wayland/ShmBuffer.h"
#include "platform/wayland/SurfaceGlobals.h"

#include <QImage>
#include <QWindow>
#include <wayland-client.h>

namespace mastline {

SubsurfaceBlink::SubsurfaceBlink(const SurfaceGlobals& globals, QWindow& window, wl_surface* parent)
    : m_globals(globals), m_window(&window), m_parent(parent)
{
}

std::unique_ptr<SubsurfaceBlink> SubsurfaceBlink::Create(const SurfaceGlobals& globals, QWindow& window,
                                                         wl_surface* parent, QPoint position,
                                                         const QImage& picture, int scale, bool shown)
{
    if (!globals.Ready() || !parent || QtSurface(&window) != parent || scale < 1)
        return nullptr;
    std::unique_ptr<SubsurfaceBlink> blink(new SubsurfaceBlink(globals, window, parent));
    blink->m_buffer.reset(MakeShmBuffer(globals.Shm(), picture));
    if (!blink->m_buffer)
        return nullptr;
    blink->m_surface.reset(wl_compositor_create_surface(globals.Compositor()));
    blink->m_subsurface.reset(
        wl_subcompositor_get_subsurface(globals.Subcompositor(), blink->m_surface.get(), parent));
    wl_subsurface_set_position(blink->m_subsurface.get(), position.x(), position.y());
    // The pointer goes through to the window under it, as it does through a widget that paints nothing.
    wl_region* nowhere = wl_compositor_create_region(globals.Compositor());
    wl_surface_set_input_region(blink->m_surface.get(), nowhere);
    wl_region_destroy(nowhere);
    wl_surface_set_buffer_scale(blink->m_surface.get(), scale);
    wl_surface_attach(blink->m_surface.get(), blink->m_buffer.get(), 0, 0);
    wl_surface_damage(blink->m_surface.get(), 0, 0, INT32_MAX, INT32_MAX);
    // Synchronized: the picture and its place take effect with the parent's commit in Restack.
    wl_surface_commit(blink->m_surface.get());
    blink->Restack(shown);
    return blink;
}

SubsurfaceBlink::~SubsurfaceBlink()
{
    // Unmapped at once by the destruction, whether or not its parent is still there.
    m_subsurface.reset();
    m_surface.reset();
    m_buffer.reset();
    wl_display_flush(m_globals.Display());
}

bool SubsurfaceBlink::ParentIsCurrent() const
{
    return m_window && QtSurface(m_window) == m_parent;
}

void SubsurfaceBlink::SetShown(bool shown)
{
    if (!m_subsurface)
        return;
    if (!ParentIsCurrent()) {
        // Qt's surface is gone: nothing may name it any more.
        m_subsurface.reset();
        m_surface.reset();
        m_buffer.reset();
        wl_display_flush(m_globals.Display());
        return;
    }
    Restack(shown);
}

// The parent's commit carries the new stacking alone: the window's own buffers are attached and committed
// by Qt in one go on this thread, so none of Qt's state is pending here.
void SubsurfaceBlink::Restack(bool shown)
{
    if (shown)
        wl_subsurface_place_above(m_subsurface.get(), m_parent);
    else
        wl_subsurface_place_below(m_subsurface.get(), m_parent);
    wl_surface_commit(m_parent);
    m_globals.Drain();
    wl_display_flush(m_globals.Display());
}

void SubsurfaceBlink::DestroySubsurface(wl_subsurface* subsurface)
{
    wl_subsurface_destroy(subsurface);
}

} // namespace mastline
