// ServerBlink.cpp: the two background-only child windows of a server blink, over xcb.
#include "platform/x11/ServerBlink.h"

#include "platform/x11/X11Connection.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <xcb/xcb.h>

namespace mastline {

// Makes a picture blink by mapping and unmapping a small X window over a second one that holds the
// pixels without it. Create checks that the server can take QImage's 32-bit pixels unchanged,
// uploads both images as pixmaps and makes them the backgrounds of two nested child windows.
// SetShown then maps or unmaps the inner one, and the destructor removes both as long as their
// parent is still the top-level's X window. Parent keeps the id seen at creation, for that
// comparison.
struct ServerBlink::Windows {
    xcb_connection_t* Connection {nullptr};
    QPointer<QWidget> TopLevel;
    xcb_window_t Parent {0};
    xcb_window_t Backdrop {0};
    xcb_window_t Picture {0};
};

namespace {

// A plain request with more pixels would need the big-requests extension; a blinking picture is small.
constexpr qsizetype kMostImageBytes = qsizetype {64} * 1024;

// The window's visual, when its pixels are 32 bits in the host's byte order with the channels where a
// QImage of 32 bits keeps them, so that the image's bytes go to the server as they are.
bool TakesImageBytes(xcb_connection_t* connection, xcb_window_t window, std::uint8_t depth)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const bool hostLsbFirst = Q_BYTE_ORDER == Q_LITTLE_ENDIAN;
    // QImage keeps 32-bit pixels as integers in the host's order, while the server states its own
    // order, which can differ when it runs on another machine.
    if ((setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) != hostLsbFirst)
        return false;
    bool formatFits = false;
    // Depth and storage size are separate matters: a server may store depth 24 in 24 or in 32 bits
    // per pixel, and only the latter matches QImage.
    for (auto format = xcb_setup_pixmap_formats_iterator(setup); format.rem; xcb_format_next(&format))
        if (format.data->depth == depth)
            formatFits = format.data->bits_per_pixel == 32;
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
    if (!attributes)
        return false;
    const xcb_visualid_t visual = attributes->visual;
    free(attributes);
    if (!formatFits)
        return false;
    // The depth does not settle where the channels lie, so the window's own visual is searched for
    // by its id across the screens; an id that is not found counts as a mismatch.
    for (auto screen = xcb_setup_roots_iterator(setup); screen.rem; xcb_screen_next(&screen))
        for (auto depths = xcb_screen_allowed_depths_iterator(screen.data); depths.rem;
             xcb_depth_next(&depths))
            for (auto type = xcb_depth_visuals_iterator(depths.data); type.rem; xcb_visualtype_next(&type))
                if (type.data->visual_id == visual)
                    return type.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                           type.data->red_mask == 0xff0000 && type.data->green_mask == 0xff00 &&
                           type.data->blue_mask == 0xff;
    return false;
}

// The protocol's sides are 16 bits; Create takes no image larger than kMostImageBytes, far below that.
std::uint16_t Side(int pixels)
{
    return static_cast<std::uint16_t>(pixels);
}

// A pixmap of the window's depth holding the image; freed by the caller once it is a background.
xcb_pixmap_t MakePixmap(xcb_connection_t* connection, xcb_window_t window, std::uint8_t depth,
                        const QImage& image)
{
    // At depth 32 the top byte is alpha, which compositors expect premultiplied; at depth 24 it is
    // unused padding.
    const QImage pixels =
        image.convertToFormat(depth == 32 ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    const std::uint16_t width = Side(pixels.width());
    const std::uint16_t height = Side(pixels.height());
    const xcb_pixmap_t pixmap = xcb_generate_id(connection);
    xcb_create_pixmap(connection, depth, pixmap, window, width, height);
    const xcb_gcontext_t context = xcb_generate_id(connection);
    xcb_create_gc(connection, context, pixmap, 0, nullptr);
    // Rows of 32-bit pixels need no padding on either side, so the buffer goes out whole: a width
    // of 30 makes rows of 120 bytes in QImage and on the server alike.
    xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, context, width, height, 0, 0, 0, depth,
                  static_cast<std::uint32_t>(pixels.sizeInBytes()), pixels.constBits());
    xcb_free_gc(connection, context);
    return pixmap;
}

// Depth and visual are copied from the parent. The background pixmap must have that same depth, or
// the server refuses the window, which is why MakePixmap is given the depth of the top-level.
xcb_window_t MakeWindow(xcb_connection_t* connection, xcb_window_t parent, QRect place,
                        xcb_pixmap_t background)
{
    const xcb_window_t window = xcb_generate_id(connection);
    const std::uint32_t values[] {background};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, parent, static_cast<std::int16_t>(place.x()),
                      static_cast<std::int16_t>(place.y()), Side(place.width()), Side(place.height()), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXMAP, values);
    return window;
}

} // namespace

std::unique_ptr<ServerBlink> ServerBlink::Create(QWidget& topLevel, QRect area, const QImage& withPicture,
                                                 const QImage& withoutPicture, bool shown)
{
    xcb_connection_t* connection = QtX11Connection();
    // internalWinId gives 0 for a widget without a native window, where winId would create one.
    const xcb_window_t parent = static_cast<xcb_window_t>(topLevel.internalWinId());
    // One rectangle serves both windows, so the images must be equal in size. At 4 bytes a pixel,
    // 128 x 128 makes 65536 bytes and is just accepted.
    if (!connection || !parent || !topLevel.isVisible() || withPicture.size() != withoutPicture.size() ||
        withPicture.isNull() || withPicture.sizeInBytes() > kMostImageBytes)
        return nullptr;
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, parent), nullptr);
    if (!geometry)
        return nullptr;
    const std::uint8_t depth = geometry->depth;
    free(geometry);
    if ((depth != 24 && depth != 32) || !TakesImageBytes(connection, parent, depth))
        return nullptr;

    const qreal ratio = topLevel.devicePixelRatioF();
    // The position is scaled to device pixels, but the size is the image's, which is in device
    // pixels already. At a ratio of 1.5 an area at (10, 7) is placed at (15, 11), as 10.5 rounds
    // up.
    const QRect place(QPoint(qRound(area.x() * ratio), qRound(area.y() * ratio)), withPicture.size());
    auto windows = std::make_unique<Windows>();
    windows->Connection = connection;
    windows->TopLevel = &topLevel;
    windows->Parent = parent;
    const xcb_pixmap_t without = MakePixmap(connection, parent, depth, withoutPicture);
    const xcb_pixmap_t with = MakePixmap(connection, parent, depth, withPicture);
    windows->Backdrop = MakeWindow(connection, parent, place, without);
    // Being a child of the backdrop, the picture sits at its origin and is destroyed along with
    // it.
    windows->Picture = MakeWindow(connection, windows->Backdrop, QRect(QPoint(0, 0), place.size()), with);
    // The server keeps a pixmap's contents while a window has it as background, so only the ids
    // are given up here.
    xcb_free_pixmap(connection, without);
    xcb_free_pixmap(connection, with);
    xcb_map_window(connection, windows->Backdrop);
    if (shown)
        xcb_map_window(connection, windows->Picture);
    xcb_flush(connection);
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<ServerBlink>(new ServerBlink(std::move(windows)));
}

ServerBlink::ServerBlink(std::unique_ptr<Windows> windows) : m_windows(std::move(windows)) {}

// The windows went with their parent when the top-level's X window was destroyed or replaced.
ServerBlink::~ServerBlink()
{
    // The QPointer is null once the widget is gone, and a differing id means that Qt made a new X
    // window; in both cases the old ids must not be used.
    if (!m_windows->TopLevel || m_windows->TopLevel->internalWinId() != m_windows->Parent)
        return;
    xcb_destroy_window(m_windows->Connection, m_windows->Backdrop);
    xcb_flush(m_windows->Connection);
}

// Unmapping uncovers the backdrop, which the server repaints from its background. The flush sends
// the request now instead of leaving it in xcb's buffer until something else is sent.
void ServerBlink::SetShown(bool shown)
{
    if (shown)
        xcb_map_window(m_windows->Connection, m_windows->Picture);
    else
        xcb_unmap_window(m_windows->Connection, m_windows->Picture);
    xcb_flush(m_windows->Connection);
}

} // namespace mastline
