// ShmBuffer.cpp: pictures copied into memory the compositor shares, and the destructors of our objects.
#include "platform/wayland/ShmBuffer.h"

#include <QImage>
#include <climits>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

namespace mastline {

namespace {

// A file descriptor closed when it goes out of scope.
struct FileDescriptor {
    int Value {-1};
    ~FileDescriptor()
    {
        if (Value >= 0)
            close(Value);
    }
};

} // namespace

// wl_shm's ARGB8888 is a premultiplied 32-bit pixel in the host's byte order, as QImage keeps
// ARGB32_Premultiplied.
wl_buffer* MakeShmBuffer(wl_shm* shm, const QImage& picture)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int stride = pixels.width() * 4;
    const qsizetype bytes = qsizetype {stride} * pixels.height();
    if (pixels.isNull() || bytes > INT_MAX)
        return nullptr;
    const FileDescriptor file {memfd_create("mastline-picture", MFD_CLOEXEC)};
    if (file.Value < 0 || ftruncate(file.Value, bytes) != 0)
        return nullptr;
    void* memory =
        mmap(nullptr, static_cast<std::size_t>(bytes), PROT_READ | PROT_WRITE, MAP_SHARED, file.Value, 0);
    if (memory == MAP_FAILED)
        return nullptr;
    for (int row = 0; row < pixels.height(); ++row)
        std::memcpy(static_cast<char*>(memory) + qsizetype {row} * stride, pixels.constScanLine(row),
                    static_cast<std::size_t>(stride));
    munmap(memory, static_cast<std::size_t>(bytes));
    wl_shm_pool* pool = wl_shm_create_pool(shm, file.Value, static_cast<std::int32_t>(bytes));
    wl_buffer* buffer =
        wl_shm_pool_create_buffer(pool, 0, pixels.width(), pixels.height(), stride, WL_SHM_FORMAT_ARGB8888);
    // The buffer keeps the pool's memory.
    wl_shm_pool_destroy(pool);
    return buffer;
}

void DestroyBuffer(wl_buffer* buffer)
{
    wl_buffer_destroy(buffer);
}

void DestroySurface(wl_surface* surface)
{
    wl_surface_destroy(surface);
}

} // namespace mastline
