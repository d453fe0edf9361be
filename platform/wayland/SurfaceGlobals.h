// SurfaceGlobals.h: the compositor, subcompositor and shared memory globals on a queue of the bar's own.
#pragma once

#include "platform/wayland/OwnQueue.h"
#include "platform/wayland/WaylandProxy.h"

struct wl_compositor;
struct wl_shm;
struct wl_subcompositor;

namespace mastline {

// Bound with one round trip on Qt's connection. Surfaces and buffers made from them live on the bar's
// queue, so that their events (a buffer's release, an output entered) never wake Qt's threads; Drain
// discards them. Objects made from these globals go before this object.
class SurfaceGlobals {
public:
    explicit SurfaceGlobals(wl_display* display);
    ~SurfaceGlobals();
    SurfaceGlobals(const SurfaceGlobals&) = delete;
    SurfaceGlobals& operator=(const SurfaceGlobals&) = delete;

    // All three are there, and the compositor takes a buffer scale.
    bool Ready() const;
    wl_compositor* Compositor() const { return m_compositor.get(); }
    wl_subcompositor* Subcompositor() const { return m_subcompositor.get(); }
    wl_shm* Shm() const { return m_shm.get(); }
    wl_display* Display() const { return m_queue.Display(); }
    // Hands what came for our objects to their listeners (none): the queue does not grow.
    void Drain() const;

private:
    static void DestroyCompositor(wl_compositor* compositor);
    static void DestroySubcompositor(wl_subcompositor* subcompositor);
    static void DestroyShm(wl_shm* shm);

    OwnQueue m_queue;
    Owned<wl_compositor, DestroyCompositor> m_compositor;
    Owned<wl_subcompositor, DestroySubcompositor> m_subcompositor;
    Owned<wl_shm, DestroyShm> m_shm;
};

} // namespace mastline
