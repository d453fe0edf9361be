// QtPictures.h: the Pictures service over Qt's image readers and our own icon reader.
#pragma once

#include "platform/Pictures.h"
#include "platform/pictures/IconTheme.h"
#include "platform/pictures/PictureBudget.h"
#include "readers/pictures/PictureLimits.h"

namespace mastline {

// Icon files at 48 x 48, other picture files at their own size, with bounded time and memory: regular
// files no larger than the budget only, pictures of at most 16384 pixels a side, PNG data inflated no
// further than its size needs, compressed SVG inflated to the size it declares (at most the largest file
// read) and no further, SVG measured before it is drawn, a picture that is shown smaller decoded at
// a reduced size where its format allows (JPEG, 8-bit PNG, SVG), and Qt's image allocation limit set to the
// budget for the whole process (when the service is made). Any thread may use it. Loads in parallel share one
// budget of memory (kPictureMemoryBudget unless told otherwise): each waits until what it will hold fits
// beside the others', and one that could never fit fails.
//
// An icon path that names no file and holds no '/' is an icon name ("utilities-terminal"), looked up in the
// user's icon theme (taken when the service is made, which must be on the GUI thread), its parents, hicolor,
// the other installed themes and the pixmap folders, at the icon's size and scale; the file found is then
// loaded as any other. A name with a picture's suffix ("gvim.png") is looked up without it.
class QtPictures : public Pictures {
public:
    QtPictures();
    // Icon names looked up in the given theme and folders (see IconThemeLookup).
    QtPictures(std::string theme, std::vector<std::string> baseFolders,
               std::vector<std::string> pixmapFolders, std::int64_t budgetBytes = kPictureMemoryBudget);
    ~QtPictures() override;
    PictureLoad LoadPictureFile(const std::string& path) override;
    PictureLoad LoadIcon(const std::string& path, IconSize size) override;
    const PictureBudget& Budget() const { return m_budget; }

private:
    IconThemeLookup m_themes;
    PictureBudget m_budget;
};

} // namespace mastline
