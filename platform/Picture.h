// Picture.h: an immutable, shared picture that remembers where it came from.
#pragma once

#include <QImage>
#include <QSize>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace mastline {

// Where a picture came from, so that tests can ask which picture a control shows.
struct PictureOrigin {
    std::string List; // image list name ("Form1.Buttons", "LCD9", ...), empty for a file or a fixed picture
    int Index {0};    // 1-based index into List
    std::string Path; // file path for a loaded file, or a name for a fixed picture ("colon")
};

// Sizes are in logical pixels: an image made for a screen of twice the pixels (a device pixel ratio of 2)
// holds twice the pixels across and down.
class Picture {
public:
    Picture(QImage image, PictureOrigin origin)
        : m_size(image.deviceIndependentSize().toSize()), m_image(std::move(image)),
          m_origin(std::move(origin))
    {
    }
    // A picture of a known size whose pixels are made the first time they are asked for, so that pictures
    // never shown cost nothing. `decode` must give an image of that size.
    Picture(QSize size, std::function<QImage()> decode, PictureOrigin origin)
        : m_size(size), m_decode(std::move(decode)), m_origin(std::move(origin))
    {
    }

    // May be called from any thread; the first call decodes a picture made from a decode function.
    const QImage& Image() const
    {
        std::call_once(m_decoded, [this] {
            if (m_decode)
                m_image = std::exchange(m_decode, nullptr)();
        });
        return m_image;
    }
    int WidthPixels() const { return m_size.width(); }
    int HeightPixels() const { return m_size.height(); }
    bool IsEmpty() const { return m_size.isEmpty(); }
    const PictureOrigin& Origin() const { return m_origin; }
    bool IsFrom(std::string_view list, int index) const
    {
        return m_origin.List == list && m_origin.Index == index;
    }

private:
    QSize m_size;
    mutable std::once_flag m_decoded;
    mutable std::function<QImage()> m_decode;
    mutable QImage m_image;
    PictureOrigin m_origin;
};

using PicturePtr = std::shared_ptr<const Picture>;

} // namespace mastline
