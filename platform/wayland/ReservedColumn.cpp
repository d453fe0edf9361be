// ReservedColumn.cpp: the column's surface, its one transparent pixel, and its exclusive zone.
#include "platform/wayland/ReservedColumn.h"

#include "platform/wayland/LayerPlacement.h"
#include "platform/wayland/LayerSurface.h"
#include "platform/wayland/SurfaceGlobals.h"

#include <QImage>
#include <wayland-client.h>

namespace mastline {

std::unique_ptr<ReservedColumn> ReservedColumn::Create(const LayerShell& shell, const SurfaceGlobals& globals,
                                                       wl_output* output, std::int32_t zone,
                                                       std::chrono::milliseconds timeout)
{
    if (!globals.Ready())
        return nullptr;
    QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
    pixel.fill(Qt::transparent);
    std::unique_ptr<ReservedColumn> column(new ReservedColumn(output));
    column->m_buffer.reset(MakeShmBuffer(globals.Shm(), pixel));
    if (!column->m_buffer)
        return nullptr;
    column->m_surface.reset(wl_compositor_create_surface(globals.Compositor()));
    wl_region* nowhere = wl_compositor_create_region(globals.Compositor());
    wl_surface_set_input_region(column->m_surface.get(), nowhere);
    wl_region_destroy(nowhere);
    column->m_layer = std::make_unique<LayerSurface>(shell, column->m_surface.get(), output, nullptr);
    if (!column->m_layer->Configure(ColumnPlacement(), zone, timeout))
        return nullptr;
    // The first configure is answered by the first buffer.
    wl_surface_attach(column->m_surface.get(), column->m_buffer.get(), 0, 0);
    wl_surface_damage(column->m_surface.get(), 0, 0, 1, 1);
    wl_surface_commit(column->m_surface.get());
    wl_display_flush(globals.Display());
    return column;
}

ReservedColumn::~ReservedColumn() = default;

void ReservedColumn::SetZone(std::int32_t zone)
{
    m_layer->SetExclusiveZone(zone);
}

bool ReservedColumn::Closed() const
{
    return m_layer->Closed();
}

} // namespace mastline
