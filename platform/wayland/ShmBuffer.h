// ShmBuffer.h: a picture in a shared-memory buffer, and owners for the buffers and surfaces of our own.
#pragma once

#include "platform/wayland/WaylandProxy.h"

class QImage;
struct wl_buffer;
struct wl_shm;
struct wl_surface;

namespace mastline {

void DestroyBuffer(wl_buffer* buffer);
void DestroySurface(wl_surface* surface);
using OwnedBuffer = Owned<wl_buffer, DestroyBuffer>;
using OwnedSurface = Owned<wl_surface, DestroySurface>;

// The picture's pixels in a buffer of their own, or null where the memory cannot be had.
wl_buffer* MakeShmBuffer(wl_shm* shm, const QImage& picture);

} // namespace mastline
