// QtPictures.cpp: reads the file within its bounds, then decodes it.
#include "platform/pictures/QtPictures.h"

#include "platform/pictures/PictureDecoder.h"
#include "platform/pictures/PictureFileReader.h"

namespace mastline {

QtPictures::QtPictures()
{
    SetPictureAllocationLimit();
}

PictureLoad QtPictures::LoadPictureFile(const std::string& path)
{
    if (path.empty())
        return std::make_shared<const Picture>(QImage(), PictureOrigin {});
    auto bytes = ReadPictureFile(path);
    if (auto* failure = std::get_if<PictureLoadFailure>(&bytes))
        return *failure;
    return DecodePicture(std::get<QByteArray>(bytes), path);
}

} // namespace mastline
