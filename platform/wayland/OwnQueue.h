// OwnQueue.h: an event queue of the bar's own on Qt's Wayland connection, and the globals it lists there.
#pragma once

#include "platform/wayland/WaylandProxy.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <wayland-client-core.h>

struct wl_registry;

namespace mastline {

// Waiting on a queue of the bar's own dispatches nothing of Qt's, and nothing of Qt's is dispatched into
// the bar's waits. What is bound from the registry lives on this queue; destroy it before the queue.
class OwnQueue {
public:
    using Announced =
        std::function<void(wl_registry*, std::uint32_t name, const char* interface, std::uint32_t version)>;

    // display: Qt's connection; nothing is set up where it is null.
    explicit OwnQueue(wl_display* display);
    ~OwnQueue();
    OwnQueue(const OwnQueue&) = delete;
    OwnQueue& operator=(const OwnQueue&) = delete;

    // Lists the compositor's globals with one round trip, within timeout: announced hears each, now and
    // whenever a later wait on this queue brings a new one. False when the compositor did not answer.
    bool ListGlobals(Announced announced, std::chrono::milliseconds timeout);
    // Dispatches the queue until done() holds or timeout passes; true when it held.
    bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) const;

    wl_display* Display() const { return m_display; }
    wl_event_queue* Queue() const { return m_queue.get(); }

private:
    static void DestroyWrapper(wl_display* wrapper);
    static void DestroyRegistry(wl_registry* registry);
    static void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version);

    wl_display* m_display;
    Announced m_announced;
    Owned<wl_event_queue, wl_event_queue_destroy> m_queue;
    Owned<wl_display, DestroyWrapper> m_wrapper;
    Owned<wl_registry, DestroyRegistry> m_registry;
};

} // namespace mastline
