// QtPictures.cpp: reads the file within its bounds, then decodes it.
#include "platform/pictures/QtPictures.h"

#include "platform/pictures/IconLoads.h"
#include "platform/pictures/PictureDecoder.h"
#include "platform/pictures/PictureFileReader.h"
#include "readers/pictures/PictureCost.h"
#include "readers/pictures/PictureFormat.h"
#include "readers/pictures/SvgzInflate.h"

#include <algorithm>
#include <cmath>
#include <sys/stat.h>

namespace mastline {

namespace {

std::string Amount(std::int64_t bytes)
{
    constexpr std::int64_t kMiB = std::int64_t {1024} * 1024;
    if (bytes % kMiB == 0)
        return std::to_string(bytes / kMiB) + " MiB";
    return std::to_string((bytes + 1023) / 1024) + " KiB";
}

PictureLoadFailure TooDear(const PictureBudget& budget, const std::string& path)
{
    return {"icon file " + path + " needs more memory than the " + Amount(budget.Total()) +
            " that pictures may take at once"};
}

// Reads and decodes a file under the budget: its bytes are reserved before they are read, a compressed
// SVG's plain document (as its trailer declares it) before it is inflated, and what decoding takes before
// it is decoded. When a later part does not fit at once, the load lets go of everything and waits for the
// whole, so that no load ever waits while holding what another waits for; the file is then read again, and
// what it needs told again, in case it changed meanwhile.
template <typename Decode>
PictureLoad Load(PictureBudget& budget, const std::string& path, int side, Decode decode)
{
    if (path.empty())
        return std::make_shared<const Picture>(QImage(), PictureOrigin {});
    constexpr int kAttempts = 3;
    std::optional<PictureBudget::Reservation> held;
    std::int64_t beyondFile = 0; // what the last read said inflating and decoding take
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        auto bytes = ReadPictureFile(path, [&](qsizetype size) -> std::optional<PictureLoadFailure> {
            held.reset();
            held = budget.Reserve(size + beyondFile);
            if (!held)
                return TooDear(budget, path);
            return std::nullopt;
        });
        if (auto* failure = std::get_if<PictureLoadFailure>(&bytes))
            return *failure;
        const QByteArray& file = std::get<QByteArray>(bytes);
        std::int64_t inflated = 0;
        std::optional<QByteArray> plain;
        if (IsGzip(file)) {
            inflated = GzipDeclaredSize(file).value_or(0);
            if (inflated > kMaxPictureFileBytes)
                return PictureLoadFailure {"icon file " + path + " inflates to more than " +
                                           Amount(kMaxPictureFileBytes)};
            if (file.size() + inflated > held->Bytes() &&
                !held->TryGrow(file.size() + inflated - held->Bytes())) {
                held.reset();
                beyondFile = inflated;
                continue;
            }
            plain = InflateSvgz(file, kMaxPictureFileBytes);
            if (!plain || PictureFormatOf(*plain) != "svg") // gzip holds only SVG among the pictures read
                return PictureLoadFailure {"icon file " + path +
                                           " is not a compressed SVG that inflates to the size it declares"};
        }
        const QByteArray& picture = plain ? *plain : file;
        const std::int64_t needed = inflated + DecodingBytes(picture, side);
        const std::int64_t lacking = file.size() + needed - held->Bytes();
        if (lacking <= 0 || held->TryGrow(lacking))
            return decode(picture);
        held.reset();
        beyondFile = needed;
    }
    return PictureLoadFailure {"icon file " + path + " kept changing while it was read"};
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
                       std::vector<std::string> pixmapFolders, std::int64_t budgetBytes)
    : m_themes(std::move(theme), std::move(baseFolders), std::move(pixmapFolders)), m_budget(budgetBytes)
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
    return Load(m_budget, path, 0, [&](const QByteArray& bytes) { return DecodePicture(bytes, path); });
}

PictureLoad QtPictures::LoadIcon(const std::string& path, IconSize size)
{
    if (!IsIconName(path))
        return Load(m_budget, path, size.DeviceSide(),
                    [&](const QByteArray& bytes) { return DecodeIconPicture(bytes, path, size); });
    // A theme's folders are for whole scales: 1.5 takes the art for 2, made smaller.
    const int scale = std::max(1, static_cast<int>(std::ceil(size.DevicePixelRatio - 0.01)));
    const std::optional<std::string> file = m_themes.Find(path, size.Side, scale);
    if (!file)
        return PictureLoadFailure {"icon " + path + " is in no icon theme"};
    PictureLoad load = Load(m_budget, *file, size.DeviceSide(),
                            [&](const QByteArray& bytes) { return DecodeIconPicture(bytes, *file, size); });
    if (auto* picture = std::get_if<PicturePtr>(&load)) // the name is what the entry holds
        return std::make_shared<const Picture>((*picture)->Image(), PictureOrigin {{}, 0, path});
    return load;
}

} // namespace mastline
