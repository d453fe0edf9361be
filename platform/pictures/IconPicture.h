// IconPicture.h: turns a user's icon path into a picture for an image control.
#pragma once

#include "platform/Pictures.h"
#include "platform/Report.h"

#include <optional>
#include <string>

namespace mastline {

// No path: none (nullptr). An empty path: an empty picture. Any picture file: made once at the size the
// icon image shows it at (Pictures::LoadIcon), which looks as the file at its own size stretched there
// does. A file that cannot be loaded: an empty picture and one warning line through the report, so that
// one stale path never stops the bar.
PicturePtr LoadIconPicture(Pictures& pictures, Report& report, const std::optional<std::string>& path,
                           IconSize size = {});

// What an image shows for the load of `path`: its picture, or for a failure an empty picture that still
// names the file, and the one warning line.
PicturePtr ShownIcon(PictureLoad load, const std::string& path, Report& report);

} // namespace mastline
