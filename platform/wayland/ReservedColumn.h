// ReservedColumn.h: the bar's reserved space, as a layer surface of its own one transparent pixel wide.
#pragma once

#include "platform/wayland/ShmBuffer.h"

#include <chrono>
#include <cstdint>
#include <memory>

struct wl_output;

namespace mastline {

class LayerShell;
class LayerSurface;
class SurfaceGlobals;

// Anchored top, bottom and right, it is as tall as its output whatever the output becomes, and holds the
// exclusive zone that the bar's own surface, anchored at a corner, cannot. It shows nothing and takes no
// input; a closed column (its output went) is made anew by its owner.
class ReservedColumn {
public:
    // On output (null: the compositor's choice). Null when the compositor did not configure it in time or
    // closed it at once, or the memory for its pixel could not be had.
    static std::unique_ptr<ReservedColumn> Create(const LayerShell& shell, const SurfaceGlobals& globals,
                                                  wl_output* output, std::int32_t zone,
                                                  std::chrono::milliseconds timeout);
    ~ReservedColumn();
    ReservedColumn(const ReservedColumn&) = delete;
    ReservedColumn& operator=(const ReservedColumn&) = delete;

    void SetZone(std::int32_t zone);
    bool Closed() const;
    wl_output* Output() const { return m_output; }

private:
    explicit ReservedColumn(wl_output* output) : m_output(output) {}

    wl_output* m_output;
    OwnedBuffer m_buffer;
    OwnedSurface m_surface;
    std::unique_ptr<LayerSurface> m_layer; // goes first, before its surface
};

} // namespace mastline
