// QtPictures.cpp: reads the file within its bounds, then decodes it.
#include "platform/pictures/QtPictures.h"

#include "platform/pictures/IconLoads.h"
#include "platform/pictures/PictureDecoder.h"
#include "platform/pictures/PictureFileReader.h"

#include <algorithm>
#include <cmath>
#include <sys/stat.h>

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

// A name alone, with no file of that name where the bar runs.
bool IsIconName(const std::string& path)
{
    struct stat status {};
    return !path.empty() && path.find('/') == std::string::npos && ::stat(path.c_str(), &status) != 0;
}

} // namespace

QtPictures::QtPictures() : QtPictures(UserIconTheme(), IconBaseFolders(), PixmapFolders()) {}

QtPictures::QtPictures(std::string theme, std::vector<std::string> baseFolders,
                       std::vector<std::string> pixmapFolders)
    : m_themes(std::move(theme), std::move(baseFolders), std::move(pixmapFolders))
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
    if (!IsIconName(path))
        return Load(path, [&](const QByteArray& bytes) { return DecodeIconPicture(bytes, path, size); });
    // A theme's folders are for whole scales: 1.5 takes the art for 2, made smaller.
    const int scale = std::max(1, static_cast<int>(std::ceil(size.DevicePixelRatio - 0.01)));
    const std::optional<std::string> file = m_themes.Find(path, size.Side, scale);
    if (!file)
        return PictureLoadFailure {"icon " + path + " is in no icon theme"};
    PictureLoad load =
        Load(*file, [&](const QByteArray& bytes) { return DecodeIconPicture(bytes, *file, size); });
    if (auto* picture = std::get_if<PicturePtr>(&load)) // the name is what the entry holds
        return std::make_shared<const Picture>((*picture)->Image(), PictureOrigin {{}, 0, path});
    return load;
}

} // namespace mastline
