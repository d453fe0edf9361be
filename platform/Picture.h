// Picture.h: an immutable, shared picture that remembers where it came from.
#pragma once

#include <QImage>
#include <memory>
#include <string>
#include <string_view>

namespace mastline {

// Where a picture came from, so that tests can ask which picture a control shows.
struct PictureOrigin {
    std::string List; // image list name ("Form1.Buttons", "LCD9", ...), empty for a file or a fixed picture
    int Index {0};    // 1-based index into List
    std::string Path; // file path for a loaded file, or a name for a fixed picture ("colon")
};

class Picture {
public:
    Picture(QImage image, PictureOrigin origin) : m_image(std::move(image)), m_origin(std::move(origin)) {}

    const QImage& Image() const { return m_image; }
    int WidthPixels() const { return m_image.width(); }
    int HeightPixels() const { return m_image.height(); }
    bool IsEmpty() const { return m_image.isNull(); }
    const PictureOrigin& Origin() const { return m_origin; }
    bool IsFrom(std::string_view list, int index) const
    {
        return m_origin.List == list && m_origin.Index == index;
    }

private:
    QImage m_image;
    PictureOrigin m_origin;
};

using PicturePtr = std::shared_ptr<const Picture>;

} // namespace mastline
