// PictureBudgetTest.cpp: loads in parallel share one memory budget: they wait for room, never exceed it, and
// one that could never fit fails alone.
#include "platform/pictures/PictureBudget.h"

#include "platform/pictures/QtPictures.h"
#include "readers/pictures/PictureCost.h"
#include "tests/pictures/BombFixtures.h"
#include "tests/pictures/IconFixtures.h"
#include "tests/support/TempDir.h"

#include <atomic>
#include <gtest/gtest.h>
#include <random>
#include <thread>
#include <vector>

namespace mastline {
namespace {

constexpr std::int64_t kKiB = 1024;
constexpr std::int64_t kMiB = 1024 * kKiB;

// Random pixels do not compress: the file is about as large as its pixels, and decoding costs them all.
QByteArray NoisePng(int side, unsigned seed)
{
    QImage image(side, side, QImage::Format_ARGB32);
    std::mt19937 random(seed);
    for (int y = 0; y < side; ++y) {
        auto* row = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < side; ++x)
            row[x] = static_cast<quint32>(random()); // mt19937 draws 32 bits
    }
    return testing::Encode(image, "png");
}

// Waits, without a fixed pause, until the budget has `count` loads waiting for room.
bool UntilWaiting(const PictureBudget& budget, int count)
{
    for (int spin = 0; spin < 1'000'000 && budget.Waiting() != count; ++spin)
        std::this_thread::yield();
    return budget.Waiting() == count;
}

TEST(PictureBudget, AReservationWaitsForRoomAndOneOverTheWholeFailsAtOnce)
{
    PictureBudget budget(1000);
    std::optional<PictureBudget::Reservation> first = budget.Reserve(600);
    ASSERT_TRUE(first);
    EXPECT_FALSE(budget.Reserve(1001)) << "could never fit, so it must not wait";
    EXPECT_FALSE(first->TryGrow(401)) << "growing never waits, and never passes the whole";
    EXPECT_EQ(first->Bytes(), 600);

    std::atomic<bool> released {false};
    std::atomic<bool> sawRelease {false};
    std::thread second([&] {
        const auto reservation = budget.Reserve(600);
        sawRelease = released.load();
    });
    const bool waited = UntilWaiting(budget, 1);
    released = true;
    first.reset();
    second.join();
    EXPECT_TRUE(waited) << "the second reservation did not wait for room";
    EXPECT_TRUE(sawRelease) << "the second reservation was granted while the first still held its bytes";
    EXPECT_EQ(budget.Waiting(), 0);
    EXPECT_EQ(budget.Peak(), 600);
    // Everything given back: the whole budget can be taken again.
    EXPECT_TRUE(budget.Reserve(1000));
}

TEST(DecodingBytes, ComesFromWhatTheHeadersDeclareNotFromWhatTheDataInflatesTo)
{
    const QImage sixteen = testing::PatternImage(16, 16, 3);
    const std::int64_t honest = DecodingBytes(testing::Encode(sixteen, "png"), 48);
    const std::int64_t bomb = DecodingBytes(testing::PngBomb(sixteen, 64), 48);
    EXPECT_GT(honest, 16 * 16 * 4);
    EXPECT_EQ(bomb, honest) << "a PNG is decoded no further than its header says";
    // Twice the side, four times the pixels: the estimate at a picture's own size follows the declared size.
    EXPECT_GT(DecodingBytes(NoisePng(256, 1), 0) - DecodingBytes(NoisePng(128, 1), 0), 3 * 128 * 128 * 4);
    // Made at the shown size, an 8-bit colour PNG is scaled row by row: it costs rows, not the picture.
    EXPECT_LT(DecodingBytes(NoisePng(2048, 1), 48), 2048 * 2048);
    // A header over the side limit is refused before it is inflated, so it costs no more than a tiny one.
    EXPECT_LT(DecodingBytes(testing::PngClaiming(65535, 65535), 48), honest);
    // An icon costs the image it would give, not its largest.
    const QByteArray icon =
        testing::BuildIcon({{testing::SolidImage(16, Qt::red), testing::IconEncoding::Dib32},
                            {testing::SolidImage(256, Qt::blue), testing::IconEncoding::Dib32}});
    EXPECT_LT(DecodingBytes(icon, 16), DecodingBytes(icon, 256));
    EXPECT_GE(DecodingBytes(icon, 256), 256 * 256 * 4);
    // Another format costs the picture its header states, decoded whole, and a text format's parse a few
    // times the file as well; an SVG made at the shown size is drawn there, whatever size it states.
    const QByteArray bmp = testing::Encode(testing::SolidImage(1000, Qt::red), "BMP");
    EXPECT_GE(DecodingBytes(bmp, 48), 1000 * 1000 * 4);
    const QByteArray svg = testing::SvgOfSquares(20000);
    EXPECT_GE(DecodingBytes(svg, 48), 4 * svg.size());
    EXPECT_LT(DecodingBytes(svg, 48), 5 * svg.size() + qsizetype {1024} * 1024);
    // Markup whose <svg> element lies past what is looked at first is still parsed whole when Qt tells it.
    const QByteArray late = "<!--" + QByteArray(5000, ' ') + "-->" + svg;
    EXPECT_GE(DecodingBytes(late, 48), 4 * svg.size());
}

class SharedBudgetTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const QByteArray& bytes)
    {
        m_directory.Write(name, bytes.toStdString());
        return m_directory.File(name);
    }

    // Loads every path at once, each on a thread of its own; the results in the order of the paths.
    std::vector<PictureLoad> LoadInParallel(QtPictures& pictures, const std::vector<std::string>& paths)
    {
        std::vector<PictureLoad> loads(paths.size());
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < paths.size(); ++i)
            threads.emplace_back([&, i] { loads[i] = pictures.LoadIcon(paths[i], {}); });
        for (std::thread& thread : threads)
            thread.join();
        return loads;
    }

    testing::TempDir m_directory;
};

TEST_F(SharedBudgetTest, ParallelLoadsWaitForEachOtherAndNeverHoldMoreThanTheBudget)
{
    const QByteArray sample = NoisePng(160, 0);
    const std::int64_t oneLoad = sample.size() + DecodingBytes(sample, 48);
    // Room for two loads at a time, and eight that want to run at once.
    QtPictures pictures({}, {}, {}, 2 * oneLoad + oneLoad / 2);
    std::vector<std::string> paths;
    for (unsigned i = 0; i < 8; ++i)
        paths.push_back(Write("noise" + std::to_string(i) + ".png", NoisePng(160, i)));

    const std::vector<PictureLoad> loads = LoadInParallel(pictures, paths);
    for (std::size_t i = 0; i < loads.size(); ++i) {
        const auto* picture = std::get_if<PicturePtr>(&loads[i]);
        ASSERT_TRUE(picture) << paths[i] << ": " << std::get<PictureLoadFailure>(loads[i]).Reason;
        EXPECT_EQ((*picture)->Image().size(), QSize(48, 48));
    }
    EXPECT_GE(pictures.Budget().Peak(), oneLoad * 9 / 10) << "the loads reserved nothing";
    EXPECT_LE(pictures.Budget().Peak(), pictures.Budget().Total());
    EXPECT_EQ(pictures.Budget().Waiting(), 0);
}

TEST_F(SharedBudgetTest, ALoadThatCouldNeverFitFailsAndTheOthersStillLoad)
{
    QtPictures pictures({}, {}, {}, 2 * kMiB);
    std::vector<std::string> paths {Write("large.png", NoisePng(640, 7))}; // some 1.6 MiB file, 8 MiB decoded
    for (unsigned i = 0; i < 6; ++i)
        paths.push_back(Write("small" + std::to_string(i) + ".png", NoisePng(96, i)));
    // A file whose bytes alone are over the budget is refused before it is read.
    paths.push_back(Write("wide.bmp", testing::Encode(testing::SolidImage(800, Qt::green), "bmp")));

    const std::vector<PictureLoad> loads = LoadInParallel(pictures, paths);
    for (std::size_t i : {std::size_t(0), loads.size() - 1}) {
        const auto* failure = std::get_if<PictureLoadFailure>(&loads[i]);
        ASSERT_TRUE(failure) << paths[i] << " loaded within a budget it cannot fit";
        EXPECT_EQ(failure->Reason, "icon file " + paths[i] +
                                       " needs more memory than the 2 MiB that pictures may take at once");
    }
    for (std::size_t i = 1; i + 1 < loads.size(); ++i)
        EXPECT_TRUE(std::holds_alternative<PicturePtr>(loads[i])) << paths[i];
    EXPECT_LE(pictures.Budget().Peak(), 2 * kMiB);
}

} // namespace
} // namespace mastline
