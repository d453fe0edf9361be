// SubsurfaceBlink.cpp: the subsurface, its one shared-memory buffer, and the restacking that blinks it.
#include "platform/wayland/SubsurfaceBlink.h"

#include "platform/wayland/QtConnection.h"
#include "platform/wayland/SurfaceGlobals.h"

#include <QImage>
#include <QWindow>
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

// The picture's pixels in a buffer of their own, or null. wl_shm's ARGB8888 is a premultiplied 32-bit
// pixel in the host's byte order, as QImage keeps ARGB32_Premultiplied.
wl_buffer* MakeBuffer(wl_shm* shm, const QImage& picture)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int stride = pixels.width() * 4;
    const qsizetype bytes = qsizetype {stride} * pixels.height();
    if (pixels.isNull() || bytes > INT_MAX)
        return nullptr;
    const FileDescriptor file {memfd_create("mastline-blink", MFD_CLOEXEC)};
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

} // namespace

SubsurfaceBlink::SubsurfaceBlink(const SurfaceGlobals& globals, QWindow& window, wl_surface* parent)
    : m_globals(globals), m_window(&window), m_parent(parent)
{
}

std::unique_ptr<SubsurfaceBlink> SubsurfaceBlink::Create(const SurfaceGlobals& globals, QWindow& window,
                                                         wl_surface* parent, QPoint position,
                                                         const QImage& picture, int scale, bool shown)
{
    if (!globals.Ready() || !parent || QtSurface(&window) != parent || scale < 1)
        return nullptr;
    std::unique_ptr<SubsurfaceBlink> blink(new SubsurfaceBlink(globals, window, parent));
    blink->m_buffer.reset(MakeBuffer(globals.Shm(), picture));
    if (!blink->m_buffer)
        return nullptr;
    blink->m_surface.reset(wl_compositor_create_surface(globals.Compositor()));
    blink->m_subsurface.reset(
        wl_subcompositor_get_subsurface(globals.Subcompositor(), blink->m_surface.get(), parent));
    wl_subsurface_set_position(blink->m_subsurface.get(), position.x(), position.y());
    // The pointer goes through to the window under it, as it does through a widget that paints nothing.
    wl_region* nowhere = wl_compositor_create_region(globals.Compositor());
    wl_surface_set_input_region(blink->m_surface.get(), nowhere);
    wl_region_destroy(nowhere);
    wl_surface_set_buffer_scale(blink->m_surface.get(), scale);
    wl_surface_attach(blink->m_surface.get(), blink->m_buffer.get(), 0, 0);
    wl_surface_damage(blink->m_surface.get(), 0, 0, INT32_MAX, INT32_MAX);
    // Synchronized: the picture and its place take effect with the parent's commit in Restack.
    wl_surface_commit(blink->m_surface.get());
    blink->Restack(shown);
    return blink;
}

SubsurfaceBlink::~SubsurfaceBlink()
{
    // Unmapped at once by the destruction, whether or not its parent is still there.
    m_subsurface.reset();
    m_surface.reset();
    m_buffer.reset();
    wl_display_flush(m_globals.Display());
}

bool SubsurfaceBlink::ParentIsCurrent() const
{
    return m_window && QtSurface(m_window) == m_parent;
}

void SubsurfaceBlink::SetShown(bool shown)
{
    if (!m_subsurface)
        return;
    if (!ParentIsCurrent()) {
        // Qt's surface is gone: nothing may name it any more.
        m_subsurface.reset();
        m_surface.reset();
        m_buffer.reset();
        wl_display_flush(m_globals.Display());
        return;
    }
    Restack(shown);
}

// The parent's commit carries the new stacking alone: the window's own buffers are attached and committed
// by Qt in one go on this thread, so none of Qt's state is pending here.
void SubsurfaceBlink::Restack(bool shown)
{
    if (shown)
        wl_subsurface_place_above(m_subsurface.get(), m_parent);
    else
        wl_subsurface_place_below(m_subsurface.get(), m_parent);
    wl_surface_commit(m_parent);
    m_globals.Drain();
    wl_display_flush(m_globals.Display());
}

void SubsurfaceBlink::DestroyBuffer(wl_buffer* buffer)
{
    wl_buffer_destroy(buffer);
}

void SubsurfaceBlink::DestroySurface(wl_surface* surface)
{
    wl_surface_destroy(surface);
}

void SubsurfaceBlink::DestroySubsurface(wl_subsurface* subsurface)
{
    wl_subsurface_destroy(subsurface);
}

} // namespace mastline
