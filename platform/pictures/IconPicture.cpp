// IconPicture.cpp: a user's icon path to a picture; a file that will not load costs the icon, not the bar.
#include "platform/pictures/IconPicture.h"

namespace mastline {

PicturePtr LoadIconPicture(Pictures& pictures, Report& report, const std::optional<std::string>& path,
                           IconSize size)
{
    if (!path)
        return nullptr;
    return ShownIcon(pictures.LoadIcon(*path, size), *path, report);
}

PicturePtr ShownIcon(PictureLoad load, const std::string& path, Report& report)
{
    if (auto* picture = std::get_if<PicturePtr>(&load))
        return std::move(*picture);
    report.Warning(std::get<PictureLoadFailure>(load).Reason + "; the button is shown without its icon");
    return std::make_shared<const Picture>(QImage(), PictureOrigin {{}, 0, path});
}

} // namespace mastline
