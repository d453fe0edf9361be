// QtPictures.cpp: reads the file within its bounds, then decodes it.
#include "platform/pictures/QtPictures.h"

#include "platform/pictures/IconLoads.h"
#include "platform/pictures/PictureDecoder.h"
#include "platform/pictures/PictureFileReader.h"

namespace mastline {

namespace {

template <typename Decode> PictureLoad Load(const std::string& path, Decode decode)
{
    if (path.empty())
        return std::make_shared<const Picture>(QImage(), PictureOrigin {});
    auto bytes = ReadPictureFile(path);
    if (auto* failure = std::get_if<PictureLoadFailure>(&bytes))
        return *failure;
    return decode(std::get<QByteArray>(bytes));
}

} // namespace

QtPictures::QtPictures()
{
    SetPictureAllocationLimit();
}

// Loads still running in the workers use this service.
QtPictures::~QtPictures()
{
    WaitForIconWorkers();
}

PictureLoad QtPictures::LoadPictureFile(const std::string& path)
{
    return Load(path, [&](const QByteArray& bytes) { return DecodePicture(bytes, path); });
}

PictureLoad QtPictures::LoadIcon(const std::string& path, IconSize size)
{
    return Load(path, [&](const QByteArray& bytes) { return DecodeIconPicture(bytes, path, size); });
}

} // namespace mastline
