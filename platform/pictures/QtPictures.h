// QtPictures.h: the Pictures service over Qt's image readers and our own icon reader.
#pragma once

#include "platform/Pictures.h"

namespace mastline {

// Icon files at 48 x 48, other picture files at their own size, with bounded time and memory: regular
// files of at most 16 MiB only, pictures of at most 1024 x 1024 pixels, and Qt's image allocation limit
// lowered to 16 MB for the whole process (set when the service is made).
class QtPictures : public Pictures {
public:
    QtPictures();
    PictureLoad LoadPictureFile(const std::string& path) override;
};

} // namespace mastline
