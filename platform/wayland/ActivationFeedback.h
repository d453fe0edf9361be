// ActivationFeedback.h: startup feedback on Wayland: an activation token for each program the bar starts.
#pragma once

#include "platform/StartupFeedback.h"
#include "platform/wayland/OwnQueue.h"
#include "platform/wayland/WaylandProxy.h"

#include <chrono>
#include <cstdint>
#include <wayland-client-core.h>

struct xdg_activation_v1;

namespace mastline {

// Asks the compositor's xdg_activation_v1 for a token, on a queue of its own, and hands it over as the
// program's start id, so that the program's first window may take the focus. The token names the
// program's desktop entry, where there is one. Where the compositor offers no activation, or does not
// answer within a short bound, the program starts without a token. A token ends by itself; End does nothing.
class ActivationFeedback : public StartupFeedback {
public:
    // display: Qt's connection.
    explicit ActivationFeedback(wl_display* display,
                                std::chrono::milliseconds timeout = std::chrono::milliseconds(500));
    ~ActivationFeedback() override;
    ActivationFeedback(const ActivationFeedback&) = delete;
    ActivationFeedback& operator=(const ActivationFeedback&) = delete;

    bool Offered() const { return m_activation != nullptr; }
    StartupIdKind IdKind() const override { return StartupIdKind::ActivationToken; }
    std::string Begin(const StartupAnnouncement& announcement) override;
    void End(const std::string&, StartupEnd) override {}

private:
    static void DestroyActivation(xdg_activation_v1* activation);

    std::chrono::milliseconds m_timeout;
    OwnQueue m_queue;
    Owned<xdg_activation_v1, DestroyActivation> m_activation; // before the queue it lives on goes
};

} // namespace mastline
