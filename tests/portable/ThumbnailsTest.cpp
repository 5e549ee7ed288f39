/*
 * Builds thumbnails from encoded pictures made in memory and checks their size, their colours at
 * known spots and their errors. One 800 x 600 scene of marked quadrants is written in four
 * encodings, and Thumbnail hands the bytes of each to ThumbnailOfData. The results of that plain
 * call are also the measure for the other ways in: reading a PNG through a byte source, and
 * working on four threads at once, must give the very same pixels.
 */
#include "TestEncoders.h"
#include "TestPictures.h"
#include "pictures/Thumbnails.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

TPixels Thumbnail(const std::string& bytes, int side)
{
    return ThumbnailOfData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), side);
}

struct TFormat {
    const char* Name;
    std::string Bytes;
};

std::vector<TFormat> Photos()
{
    const TPixels scene = Quadrants(800, 600, true);
    TPngOptions interlaced;
    interlaced.ColourType = 6;
    interlaced.Interlaced = true;
    return {{"JPEG", EncodeJpeg(scene)},
            {"PNG", EncodePng(scene)},
            {"interlaced PNG", EncodePng(scene, interlaced)},
            {"WebP", EncodeWebp(scene, false)}};
}

// Samples the marked corner and the inside of each quadrant. At 96 x 72 the corner is 12 x 9, and
// the red, green, white and blue spots are (28, 18), (72, 18), (24, 54) and (72, 54), well away
// from the borders at 48 and 36, where scaling mixes neighbouring colours.
void ExpectQuadrants(const TPixels& thumbnail, const char* name)
{
    const int w = thumbnail.Width;
    const int h = thumbnail.Height;
    const auto at = [&](int x, int y) { return thumbnail.Argb[static_cast<size_t>(y) * w + x]; };
    EXPECT_TRUE(Near(at(1, 1), OpaqueBlack, 24)) << name;
    EXPECT_TRUE(Near(at(w / 4 + 4, h / 4), OpaqueRed, 24)) << name << " " << Hex(at(w / 4 + 4, h / 4));
    EXPECT_TRUE(Near(at(w * 3 / 4, h / 4), OpaqueGreen, 24)) << name;
    EXPECT_TRUE(Near(at(w / 4, h * 3 / 4), OpaqueWhite, 24)) << name;
    EXPECT_TRUE(Near(at(w * 3 / 4, h * 3 / 4), OpaqueBlue, 24)) << name;
}

} // namespace

TEST(Thumbnails, FitThePhotoIntoTheSideUprightAndOpaque)
{
    // The longer side becomes 96 and the other keeps the proportion: 600 x 96 / 800 = 72.
    for (const TFormat& format : Photos()) {
        const TPixels thumbnail = Thumbnail(format.Bytes, 96);
        EXPECT_EQ(thumbnail.Width, 96) << format.Name;
        EXPECT_EQ(thumbnail.Height, 72) << format.Name;
        ExpectQuadrants(thumbnail, format.Name);
        for (const uint32_t pixel : thumbnail.Argb)
            ASSERT_EQ(pixel >> 24, 0xFFu) << format.Name;
    }
    // A picture smaller than the side keeps its size.
    EXPECT_EQ(Thumbnail(EncodePng(Quadrants(40, 30)), 96).Width, 40);
}

TEST(Thumbnails, OfAPngComeRowByRowFromItsBytes)
{
    const std::string png = EncodePng(Quadrants(800, 600, true));
    TMemoryBytes bytes(reinterpret_cast<const uint8_t*>(png.data()), png.size());
    const TPixels thumbnail = ThumbnailFrom(TPictureFormat::Png, bytes, 128);
    EXPECT_EQ(thumbnail.Width, 128);
    EXPECT_EQ(thumbnail.Height, 96);
    EXPECT_EQ(thumbnail.Argb, Thumbnail(png, 128).Argb);
}

TEST(Thumbnails, AreMadeAlikeOnWorkerThreadsSideBySide)
{
    const std::vector<TFormat> photos = Photos();
    std::vector<TPixels> alone;
    for (const TFormat& format : photos)
        alone.push_back(Thumbnail(format.Bytes, 64));
    // All four result lists exist before the first thread starts, so the references the workers
    // capture stay valid. Each worker appends to its own list and only reads the photos, so no
    // lock is needed.
    std::vector<std::vector<TPixels>> made(4);
    std::vector<std::thread> workers;
    for (auto& results : made)
        workers.emplace_back([&photos, &results] {
            for (int round = 0; round < 3; ++round)
                for (const TFormat& format : photos)
                    results.push_back(Thumbnail(format.Bytes, 64));
        });
    // The lists may be read only after every worker has ended.
    for (std::thread& worker : workers)
        worker.join();
    // A worker goes through the photos in the same order in each round, so result i belongs to
    // photo i % 4: result 6 is the interlaced PNG of the second round.
    for (const auto& results : made)
        for (size_t i = 0; i < results.size(); ++i)
            EXPECT_EQ(results[i].Argb, alone[i % photos.size()].Argb) << photos[i % photos.size()].Name;
}

TEST(Thumbnails, RefuseDamagedDataAndSidesOutOfRange)
{
    const std::string png = EncodePng(Quadrants(64, 48));
    // Half of the file still begins with the PNG signature, so recognising the format is not
    // enough: the missing rest has to be noticed too.
    EXPECT_THROW(Thumbnail(png.substr(0, png.size() / 2), 96), TPictureDecodeError);
    EXPECT_THROW(Thumbnail("GIF89a and more", 96), TPictureDecodeError);
    // The data is whole here, so only the side can be the cause, and it is reported by another
    // exception type than bad data.
    EXPECT_THROW(Thumbnail(png, 0), std::invalid_argument);
    EXPECT_THROW(Thumbnail(png, MaxThumbnailSide + 1), std::invalid_argument);
}
