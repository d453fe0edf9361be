// SubsurfaceBlink.h: a still picture on a subsurface of the bar's surface, shown and hidden by restacking.
#pragma once

#include "forms/StillBlink.h"
#include "platform/wayland/ShmBuffer.h"
#include "platform/wayland/WaylandProxy.h"

#include <QPoint>
#include <QPointer>
#include <memory>

class QImage;
class QWindow;
struct wl_subsurface;
struct wl_surface;

namespace mastline {

class SurfaceGlobals;

// The picture is attached once to a surface of our own, a synchronized subsurface of the window's surface,
// which takes no input. Showing and hiding place it above or below its parent, whose pixels there lack the
// picture, and commit the parent with nothing else pending: no buffer is drawn, sent or released, so the
// compositor sends the bar no frame callback nor release for a blink. The window's surface goes when the
// window is hidden; from then on the blink sends nothing (the forms layer makes a new one).
class SubsurfaceBlink : public forms::StillBlink {
public:
    // parent is Qt's current surface of window; position in its logical pixels; picture drawn at scale.
    // Null where the objects cannot be made.
    static std::unique_ptr<SubsurfaceBlink> Create(const SurfaceGlobals& globals, QWindow& window,
                                                   wl_surface* parent, QPoint position, const QImage& picture,
                                                   int scale, bool shown);
    ~SubsurfaceBlink() override;
    SubsurfaceBlink(const SubsurfaceBlink&) = delete;
    SubsurfaceBlink& operator=(const SubsurfaceBlink&) = delete;

    void SetShown(bool shown) override;

private:
    SubsurfaceBlink(const SurfaceGlobals& globals, QWindow& window, wl_surface* parent);
    bool ParentIsCurrent() const;
    void Restack(bool shown);
    static void DestroySubsurface(wl_subsurface* subsurface);

    const SurfaceGlobals& m_globals;
    QPointer<QWindow> m_window;
    wl_surface* m_parent;
    OwnedBuffer m_buffer;
    OwnedSurface m_surface;
    Owned<wl_subsurface, DestroySubsurface> m_subsurface; // goes first, before its surface
};

} // namespace mastline
