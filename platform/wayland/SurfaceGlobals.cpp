// SurfaceGlobals.cpp: binding wl_compositor, wl_subcompositor and wl_shm on the bar's queue.
#include "platform/wayland/SurfaceGlobals.h"

#include <algorithm>
#include <cstring>
#include <wayland-client.h>

namespace mastline {

namespace {

// 3 brought set_buffer_scale; 4 damage_buffer.
constexpr std::uint32_t kCompositorVersion = 4;
constexpr std::uint32_t kLowestCompositorVersion = 3;
constexpr std::chrono::milliseconds kBindTimeout {2000};

template <typename T>
T* Bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface, std::uint32_t version)
{
    return static_cast<T*>(wl_registry_bind(registry, name, &interface, version));
}

} // namespace

SurfaceGlobals::SurfaceGlobals(wl_display* display) : m_queue(display)
{
    m_queue.ListGlobals(
        [this](wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version) {
            if (!m_compositor && std::strcmp(interface, wl_compositor_interface.name) == 0 &&
                version >= kLowestCompositorVersion)
                m_compositor.reset(Bind<wl_compositor>(registry, name, wl_compositor_interface,
                                                       std::min(version, kCompositorVersion)));
            else if (!m_subcompositor && std::strcmp(interface, wl_subcompositor_interface.name) == 0)
                m_subcompositor.reset(Bind<wl_subcompositor>(registry, name, wl_subcompositor_interface, 1));
            else if (!m_shm && std::strcmp(interface, wl_shm_interface.name) == 0)
                m_shm.reset(Bind<wl_shm>(registry, name, wl_shm_interface, 1));
        },
        kBindTimeout);
}

SurfaceGlobals::~SurfaceGlobals() = default;

bool SurfaceGlobals::Ready() const
{
    return m_compositor && m_subcompositor && m_shm;
}

void SurfaceGlobals::Drain() const
{
    if (m_queue.Queue())
        wl_display_dispatch_queue_pending(m_queue.Display(), m_queue.Queue());
}

void SurfaceGlobals::DestroyCompositor(wl_compositor* compositor)
{
    wl_compositor_destroy(compositor);
}

void SurfaceGlobals::DestroySubcompositor(wl_subcompositor* subcompositor)
{
    wl_subcompositor_destroy(subcompositor);
}

void SurfaceGlobals::DestroyShm(wl_shm* shm)
{
    wl_shm_destroy(shm);
}

} // namespace mastline
