// IconDirectoryTest.cpp: which image of an icon suits 48 x 48, and which directories are refused.
#include "readers/pictures/IconDirectory.h"

#include "tests/pictures/IconFixtures.h"

#include <gtest/gtest.h>

namespace mastline {
namespace {

using testing::BuildIcon;
using testing::IconEncoding;
using testing::SolidImage;

IconImageInfo Info(int width, int height, int depth)
{
    return {width, height, depth, IconImageFormat::Dib, {}};
}

TEST(ChooseIconImage, PicksAsADesktopDoes)
{
    const struct {
        const char* What;
        std::vector<IconImageInfo> Images;
        int Chosen;
    } cases[] = {
        {"exact 48 among 16, 32, 48", {Info(16, 16, 32), Info(32, 32, 32), Info(48, 48, 32)}, 2},
        {"exact 48 before a deeper 64", {Info(64, 64, 32), Info(48, 48, 4)}, 1},
        {"deepest of three 48s", {Info(48, 48, 8), Info(48, 48, 32), Info(48, 48, 4)}, 1},
        {"nearest larger, whatever the order", {Info(256, 256, 32), Info(128, 128, 32), Info(64, 64, 32)}, 2},
        {"larger before a nearer smaller one", {Info(32, 32, 32), Info(256, 256, 32)}, 1},
        {"largest smaller when none is larger", {Info(16, 16, 32), Info(32, 32, 8), Info(24, 24, 32)}, 1},
        {"deeper of two smaller of one size", {Info(32, 32, 8), Info(32, 32, 32), Info(16, 16, 32)}, 1},
        {"first of equals", {Info(32, 32, 8), Info(32, 32, 8)}, 0},
        {"48 wide but 20 high is not larger", {Info(48, 20, 32), Info(64, 64, 32)}, 1},
        {"nothing to choose", {}, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseIconImage(c.Images, 48), c.Chosen) << c.What;
}

QByteArray DirectoryOnly(int count)
{
    QByteArray bytes("\0\0\1\0", 4);
    bytes.append(char(count & 0xff)).append(char(count >> 8));
    return bytes + QByteArray(16, '\0');
}

// A sound icon with one 16 x 16 image whose directory entry is then overwritten.
QByteArray WithEntry(qsizetype field, std::initializer_list<unsigned char> bytes)
{
    QByteArray icon = BuildIcon({{SolidImage(16, Qt::red), IconEncoding::Dib24}});
    for (unsigned char byte : bytes)
        icon[6 + field++] = char(byte);
    return icon;
}

TEST(ReadIconDirectory, RefusesWhatNoSoundIconHolds)
{
    const QByteArray sound = BuildIcon({{SolidImage(16, Qt::red), IconEncoding::Dib24}});
    QByteArray oversizedPng = BuildIcon({{SolidImage(2, Qt::blue), IconEncoding::Png}});
    oversizedPng.replace(22, oversizedPng.size() - 22, testing::PngClaiming(65535, 65535));
    const struct {
        const char* What;
        QByteArray Bytes;
        IconDirectoryStatus Status;
    } cases[] = {
        {"65535 images claimed in 22 bytes", DirectoryOnly(65535), IconDirectoryStatus::TooManyImages},
        {"65 images claimed", DirectoryOnly(65), IconDirectoryStatus::TooManyImages},
        {"no image", DirectoryOnly(0).first(6), IconDirectoryStatus::Damaged},
        {"three entries claimed, one present", DirectoryOnly(3), IconDirectoryStatus::Damaged},
        {"the image begins past the end", WithEntry(12, {0xff, 0xff, 0, 0}), IconDirectoryStatus::Damaged},
        {"the image runs past the end", WithEntry(8, {0xff, 0xff, 0, 0}), IconDirectoryStatus::Damaged},
        {"the image is cut short", sound.first(sound.size() - 40), IconDirectoryStatus::Damaged},
        {"only a header", sound.first(6), IconDirectoryStatus::Damaged},
        {"a PNG image claiming 65535 x 65535", oversizedPng, IconDirectoryStatus::TooLarge},
    };
    for (const auto& c : cases) {
        const IconDirectory directory = ReadIconDirectory(c.Bytes);
        EXPECT_EQ(directory.Status, c.Status) << c.What;
        EXPECT_TRUE(directory.Images.empty()) << c.What;
    }
}

TEST(ReadIconDirectory, KeepsTheSoundImagesOfAPartlyBrokenIcon)
{
    QByteArray icon = BuildIcon(
        {{SolidImage(16, Qt::red), IconEncoding::Dib24}, {SolidImage(32, Qt::green), IconEncoding::Png}});
    icon[6 + 12] = char(0xff); // the first entry's offset now points far past the end
    icon[6 + 13] = char(0xff);
    icon[6 + 14] = char(0xff);
    const IconDirectory directory = ReadIconDirectory(icon);
    ASSERT_EQ(directory.Status, IconDirectoryStatus::Ok);
    ASSERT_EQ(directory.Images.size(), 1u);
    EXPECT_EQ(directory.Images[0].Format, IconImageFormat::Png);
    EXPECT_EQ(directory.Images[0].Width, 32);
    EXPECT_EQ(directory.Images[0].BitDepth, 32);
}

TEST(ReadIconDirectory, TakesSizesFromTheImagesNotTheDirectory)
{
    // The directory's byte-sized fields say 0 x 0 (that is, 256); the bitmap's own header says 20 x 10.
    QByteArray icon = BuildIcon({{testing::PatternImage(20, 10, 3), IconEncoding::Dib8}});
    icon[6] = '\0';
    icon[7] = '\0';
    const IconDirectory directory = ReadIconDirectory(icon);
    ASSERT_EQ(directory.Images.size(), 1u);
    EXPECT_EQ(directory.Images[0].Width, 20);
    EXPECT_EQ(directory.Images[0].Height, 10);
    EXPECT_EQ(directory.Images[0].BitDepth, 8);
}

TEST(ReadIconDirectory, AcceptsExactlySixtyFourImages)
{
    const std::vector<testing::IconEntryImage> images(64, {SolidImage(1, Qt::red), IconEncoding::Dib1});
    const IconDirectory directory = ReadIconDirectory(BuildIcon(images));
    EXPECT_EQ(directory.Status, IconDirectoryStatus::Ok);
    EXPECT_EQ(directory.Images.size(), 64u);
}

TEST(IsIconFile, GoesByTheFirstFourBytes)
{
    EXPECT_TRUE(IsIconFile(QByteArray("\0\0\1\0\1\0", 6)));
    EXPECT_FALSE(IsIconFile(QByteArray("\0\0\2\0\1\0", 6))) << "a cursor";
    EXPECT_FALSE(IsIconFile(QByteArray("\0\0\1", 3)));
    EXPECT_FALSE(IsIconFile(testing::Encode(SolidImage(2, Qt::red), "PNG")));
}

} // namespace
} // namespace mastline
