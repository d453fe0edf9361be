// LayerShellProbe.h: asks the Wayland compositor, before Qt starts, whether it offers a layer-shell.
#pragma once

#include "platform/wayland/BackendChoice.h"

#include <chrono>

namespace mastline {

// A connection of its own to $WAYLAND_DISPLAY: connect, one registry round trip, disconnect. A compositor
// that does not answer within timeout counts as no connection.
CompositorOffer ProbeCompositor(std::chrono::milliseconds timeout = std::chrono::milliseconds(1000));

} // namespace mastline
