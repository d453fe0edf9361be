// TestServer.h: a Wayland compositor of the tests' own, on its own socket and thread, with no globals but
// those a test adds.
#pragma once

#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <wayland-server.h>

namespace mastline::testing {

// Globals are added before Start; the thread then dispatches the clients' requests until destruction.
// Requests reach the test's dispatchers on that thread: state they share with the test is kept under Lock.
class TestServer {
public:
    explicit TestServer(const char* socket) : m_display(wl_display_create())
    {
        EXPECT_EQ(wl_display_add_socket(m_display, socket), 0);
    }
    ~TestServer()
    {
        m_stop = true;
        if (m_loop.joinable())
            m_loop.join();
        wl_display_destroy_clients(m_display);
        wl_display_destroy(m_display);
    }
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    wl_display* Display() const { return m_display; }
    std::mutex& Lock() { return m_mutex; }

    // A compositor that is not started accepts connections and never answers.
    void Start()
    {
        m_loop = std::thread([this] {
            wl_event_loop* loop = wl_display_get_event_loop(m_display);
            while (!m_stop) {
                wl_event_loop_dispatch(loop, 20);
                wl_display_flush_clients(m_display);
            }
        });
    }

    // A resource answered by dispatcher, with data as its user data.
    static wl_resource* Make(wl_client* client, const wl_interface* interface, int version, std::uint32_t id,
                             wl_dispatcher_func_t dispatcher, void* data)
    {
        wl_resource* resource = wl_resource_create(client, interface, version, id);
        wl_resource_set_dispatcher(resource, dispatcher, nullptr, data, nullptr);
        return resource;
    }

private:
    wl_display* m_display;
    std::mutex m_mutex;
    std::atomic<bool> m_stop {false};
    std::thread m_loop;
};

} // namespace mastline::testing
