// QtPictures.h: the Pictures service over Qt's image readers and our own icon reader.
#pragma once

#include "platform/Pictures.h"

namespace mastline {

// Icon files at 48 x 48, other picture files at their own size, with bounded time and memory: regular
// files of at most 16 MiB only, pictures of at most 1024 x 1024 pixels, PNG data inflated no further than
// its size needs, SVG measured before it is drawn, and Qt's image allocation limit lowered to 16 MB for
// the whole process (set when the service is made). It keeps no state, so any thread may use it.
class QtPictures : public Pictures {
public:
    QtPictures();
    ~QtPictures() override;
    PictureLoad LoadPictureFile(const std::string& path) override;
    PictureLoad LoadIcon(const std::string& path, IconSize size) override;
};

} // namespace mastline
