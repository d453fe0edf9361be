// OwnQueue.cpp: a queue of the bar's own, its registry and the round trip that lists the globals.
#include "platform/wayland/OwnQueue.h"

#include "platform/wayland/WaylandWait.h"

#include <wayland-client.h>

namespace mastline {

namespace {

void GlobalRemoved(void*, wl_registry*, std::uint32_t) {}

} // namespace

OwnQueue::OwnQueue(wl_display* display)
    : m_display(display), m_queue(display ? wl_display_create_queue(display) : nullptr)
{
    if (!m_queue)
        return;
    // Requests made through the wrapper create their objects on this queue.
    m_wrapper.reset(static_cast<wl_display*>(wl_proxy_create_wrapper(display)));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(m_wrapper.get()), m_queue.get());
}

OwnQueue::~OwnQueue() = default;

bool OwnQueue::ListGlobals(Announced announced, std::chrono::milliseconds timeout)
{
    if (!m_queue || m_registry)
        return false;
    m_announced = std::move(announced);
    m_registry.reset(wl_display_get_registry(m_wrapper.get()));
    static constexpr wl_registry_listener kListener {&OwnQueue::Global, GlobalRemoved};
    wl_registry_add_listener(m_registry.get(), &kListener, this);
    bool answered = false;
    const Owned<wl_callback, wl_callback_destroy> sync(wl_display_sync(m_wrapper.get()));
    static constexpr wl_callback_listener kSync {
        [](void* done, wl_callback*, std::uint32_t) { *static_cast<bool*>(done) = true; }};
    wl_callback_add_listener(sync.get(), &kSync, &answered);
    return WaitUntil([&answered] { return answered; }, timeout);
}

bool OwnQueue::WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) const
{
    return m_queue && DispatchUntil(m_display, m_queue.get(), done, timeout);
}

void OwnQueue::Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                      std::uint32_t version)
{
    auto* self = static_cast<OwnQueue*>(data);
    if (self->m_announced)
        self->m_announced(registry, name, interface, version);
}

void OwnQueue::DestroyWrapper(wl_display* wrapper)
{
    wl_proxy_wrapper_destroy(wrapper);
}

void OwnQueue::DestroyRegistry(wl_registry* registry)
{
    wl_registry_destroy(registry);
}

} // namespace mastline
