// LayerShell.h: the compositor's layer-shell, bound on Qt's Wayland connection on a queue of the bar's own.
#pragma once

#include "platform/wayland/OwnQueue.h"
#include "platform/wayland/WaylandProxy.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <wayland-client-core.h>

struct zwlr_layer_shell_v1;

namespace mastline {

// The queue is the bar's, so that waiting for a surface's first configure dispatches nothing of Qt's. The
// shell and the surfaces made from it live on that queue until they are handed to Qt's (see LayerSurface).
class LayerShell {
public:
    // Binds zwlr_layer_shell_v1 on display (Qt's); Shell() is null when the compositor offers none.
    explicit LayerShell(wl_display* display);
    ~LayerShell();
    LayerShell(const LayerShell&) = delete;
    LayerShell& operator=(const LayerShell&) = delete;

    zwlr_layer_shell_v1* Shell() const { return m_shell.get(); }
    wl_display* Display() const { return m_queue.Display(); }
    wl_event_queue* Queue() const { return m_queue.Queue(); }
    // Dispatches the bar's queue until done() holds or timeout passes; true when it held.
    bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) const
    {
        return m_queue.WaitUntil(done, timeout);
    }

private:
    static void DestroyShell(zwlr_layer_shell_v1* shell);

    OwnQueue m_queue;
    Owned<zwlr_layer_shell_v1, DestroyShell> m_shell; // before the queue it lives on goes
};

} // namespace mastline
