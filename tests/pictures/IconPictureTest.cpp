// IconPictureTest.cpp: LoadIconPicture: none, empty, loaded, and a failure that costs only the icon.
#include "platform/pictures/IconPicture.h"

#include "platform/pictures/QtPictures.h"
#include "tests/pictures/IconFixtures.h"
#include "tests/support/Fakes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace mastline {
namespace {

TEST(LoadIconPicture, TurnsEachKindOfPathIntoWhatTheButtonShows)
{
    testing::TempDir directory;
    directory.Write(
        "icon.ico",
        testing::BuildIcon({{testing::SolidImage(48, Qt::red), testing::IconEncoding::Dib32}}).toStdString());
    const std::string missing = directory.File("gone.ico");
    const struct {
        const char* What;
        std::optional<std::string> Path;
        bool None;
        QSize Size; // of a picture; (0, 0) for an empty one
        std::string Warning;
    } cases[] = {
        {"no path", std::nullopt, true, {}, ""},
        {"an empty path", "", false, QSize(0, 0), ""},
        {"an icon", directory.File("icon.ico"), false, QSize(48, 48), ""},
        {"a missing file", missing, false, QSize(0, 0),
         "icon file " + missing + " not found; the button is shown without its icon"},
    };
    for (const auto& c : cases) {
        QtPictures pictures;
        testing::FakeReport report;
        const PicturePtr picture = LoadIconPicture(pictures, report, c.Path);
        EXPECT_EQ(picture == nullptr, c.None) << c.What;
        if (picture) {
            EXPECT_EQ(picture->Image().size(), c.Size) << c.What;
        }
        if (c.Warning.empty()) {
            EXPECT_TRUE(report.Messages.empty()) << c.What;
            continue;
        }
        ASSERT_EQ(report.Messages.size(), 1u) << c.What;
        EXPECT_EQ(report.Messages[0].Kind, "warning");
        EXPECT_EQ(report.Messages[0].Sentence, c.Warning);
        EXPECT_EQ(picture->Origin().Path, *c.Path)
            << "the empty picture still tells which file it stands for";
    }
}

} // namespace
} // namespace mastline
