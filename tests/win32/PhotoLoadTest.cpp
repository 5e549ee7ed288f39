// Photos in the game window: JPEG, WebP and PNG files decoded by the
// program's own decoders, a JPEG at the scale the views need and turned
// upright by its orientation tag, a PNG row by row, and files that cannot be
// decoded or are too large, which leave the game as it was.
#include "portable/TestEncoders.h"
#include "portable/TestPictures.h"
#include "support/GameWindowFixture.h"
#include "support/PictureFiles.h"
#include "system/Error.h"

#include <windows.h>
#include <psapi.h>

#include <zlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>

namespace {

// Compares by squared distance, so that lossy compression and scaling may shift a colour a little.
// The bound is 1728: a difference of 23 in all three channels (1587) passes and 24 does not, while
// a single channel may be off by 41 (1681). The alpha byte is ignored.
bool Shows(TColor shown, uint32_t argb)
{
    const int r = GetRValue(shown) - static_cast<int>((argb >> 16) & 0xFF);
    const int g = GetGValue(shown) - static_cast<int>((argb >> 8) & 0xFF);
    const int b = GetBValue(shown) - static_cast<int>(argb & 0xFF);
    return r * r + g * g + b * b < 3 * 24 * 24;
}

// The mark at the top left and the other quadrants' colours, near the corners of the view.
::testing::AssertionResult ShowsUpright(TPaintBox* view, int insetX, int insetY)
{
    // Kept in a variable for the whole function, since picture below only refers to what it holds.
    const auto shown = TTessarineFormPeer::Shown(view);
    const TBitmap& picture = *shown;
    const int w = picture.Width();
    const int h = picture.Height();
    struct Spot {
        int X;
        int Y;
        uint32_t Colour;
    };
    // The first four spots lie at equal distances from the corners and each expects another
    // colour, so any turn or mirroring puts a wrong colour on at least one. The fifth lies in the
    // red quadrant outside the black mark: in a 700 x 420 view it is (178, 143), three pixels
    // below the line between rows at 140.
    const Spot spots[] = {{insetX, insetY, OpaqueBlack},
                          {w - 1 - insetX, insetY, OpaqueGreen},
                          {insetX, h - 1 - insetY, OpaqueWhite},
                          {w - 1 - insetX, h - 1 - insetY, OpaqueBlue},
                          {w / 4 + 3, h / 3 + 3, OpaqueRed}}; // off the frames between the cells
    // Ends at the first wrong spot and names the place and the colour found there, since a bare
    // false would not tell a turned picture from a badly scaled one.
    for (const Spot& spot : spots)
        if (!Shows(picture.Pixel(spot.X, spot.Y), spot.Colour))
            return ::testing::AssertionFailure() << "(" << spot.X << ", " << spot.Y << ") of the " << w << " x "
                                                 << h << " view is 0x" << std::hex << picture.Pixel(spot.X, spot.Y);
    return ::testing::AssertionSuccess();
}

std::string PatternJpeg(bool progressive)
{
    TJpegOptions options;
    options.Progressive = progressive;
    // PatternColor leaves the top byte free, and the encoders' pictures carry alpha there, so 0xFF
    // is put in to make each pixel opaque.
    return EncodeJpeg(MakePicture(640, 480, [](int x, int y) { return 0xFF000000u | PatternColor(x, y); }), options);
}

std::string PatternWebp()
{
    // The last argument false gives the lossy form of WebP, whose data stand in a chunk named "VP8
    // ". The damaged case below searches for that name, so it depends on this choice.
    return EncodeWebp(MakePicture(320, 240, [](int x, int y) { return 0xFF000000u | PatternColor(x, y); }), false);
}

TPixels PatternPicture(int width, int height)
{
    return MakePicture(width, height, [](int x, int y) { return 0xFF000000u | PatternColor(x, y); });
}

std::string PatternPng()
{
    return EncodePng(PatternPicture(320, 240));
}

// Writes the lowest count bytes of the value, lowest first, over bytes that must already exist, as
// the string is not made longer. 60000 is 0xEA60 and becomes 60 EA 00 00 with a count of 4.
void PutLittle(std::string& bytes, size_t at, uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// The same with the highest byte first, the order of PNG: 2400 is 0x960 and becomes 00 00 09 60.
void PutBig(std::string& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

// The PNG's header claiming another size, its checksum made anew as a liar's would be.
std::string PngClaimingSize(uint32_t width, uint32_t height)
{
    std::string png = PatternPng();
    // Finds the type name of the header chunk. Its data follow four bytes later, with the width at
    // +4 and the height at +8, and the checksum comes after the 13 bytes of data, at +17.
    const size_t header = png.find("IHDR");
    PutBig(png, header + 4, width);
    PutBig(png, header + 8, height);
    // Computed after both sizes are in place. A PNG checksum covers the chunk's type and data, 4 +
    // 13 bytes, but not the length before them. With a stale one the file would fail as damaged
    // and the claimed size would go untested.
    const auto crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(png.data() + header), static_cast<uInt>(4 + 13)));
    PutBig(png, header + 17, crc);
    return png;
}

// An uncompressed 24-bit BMP as paint programs write it, bottom row first.
std::string PatternBmp(int width, int height)
{
    // BMP rows are padded to a multiple of four bytes: 65 pixels take 195 bytes and so a stride of
    // 196, while 64 pixels take 192 and need no padding.
    const int stride = (width * 3 + 3) / 4 * 4;
    std::string bmp(54 + static_cast<size_t>(stride) * height, '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    PutLittle(bmp, 2, static_cast<uint32_t>(bmp.size()), 4);
    // The pixels start after the file header of 14 bytes and the picture header of 40. The cases
    // below overwrite the width at 18, the height at 22, the bits per pixel at 28 and the
    // compression at 30, so these offsets must hold.
    PutLittle(bmp, 10, 54, 4);
    PutLittle(bmp, 14, 40, 4);
    PutLittle(bmp, 18, static_cast<uint32_t>(width), 4);
    PutLittle(bmp, 22, static_cast<uint32_t>(height), 4);
    PutLittle(bmp, 26, 1, 2);
    PutLittle(bmp, 28, 24, 2);
    // Row 0 of the picture goes last in the file: with 48 rows it lands 47 strides after the
    // header. Written lowest byte first, a colour comes out as blue, green, red, the order a BMP
    // wants.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            PutLittle(bmp, 54 + static_cast<size_t>(height - 1 - y) * stride + x * 3, PatternColor(x, y), 3);
    return bmp;
}

// An uncompressed RGB TIFF of one strip, as scanners write it.
std::string PatternTiff(int width, int height)
{
    const uint32_t entries = 9;
    // The header of 8 bytes, the entry count of 2, nine entries of 12, the 4 bytes that end the
    // directory and 6 for the bit depths: the pixels start at 128. The file cut at 90 bytes
    // therefore ends inside the entries.
    const uint32_t pixels = 8 + 2 + entries * 12 + 4 + 6;
    std::string tiff(pixels + static_cast<size_t>(width) * height * 3, '\0');
    // The length is given because the text contains a zero byte, at which a plain C string would
    // end.
    tiff.replace(0, 4, "II*\0", 4);
    PutLittle(tiff, 4, 8, 4);
    PutLittle(tiff, 8, entries, 2);
    // The three bit depths take the last 6 bytes before the pixels, so they start at 122.
    const uint32_t bitsAt = pixels - 6;
    // Each row is a tag, its type (3 for 16 bits, 4 for 32) and its value. TIFF wants the tags in
    // ascending order. Width and height have to stay the first two, because the case of huge size
    // overwrites them by position.
    const uint32_t tags[entries][3] = {{256, 4, static_cast<uint32_t>(width)}, {257, 4, static_cast<uint32_t>(height)},
                                       {258, 3, bitsAt}, {259, 3, 1}, {262, 3, 2}, {273, 4, pixels}, {277, 3, 3},
                                       {278, 4, static_cast<uint32_t>(height)},
                                       {279, 4, static_cast<uint32_t>(width * height * 3)}};
    for (uint32_t i = 0; i < entries; ++i) {
        const size_t at = 10 + i * 12;
        PutLittle(tiff, at, tags[i][0], 2);
        PutLittle(tiff, at + 2, tags[i][1], 2);
        // Tag 258 has three values, one bit depth for each colour. Their 6 bytes do not fit the
        // entry's field of 4, so the field holds their offset, 122, instead.
        PutLittle(tiff, at + 4, tags[i][0] == 258 ? 3 : 1, 4);
        PutLittle(tiff, at + 8, tags[i][2], tags[i][1] == 3 ? 2 : 4);
    }
    for (int i = 0; i < 3; ++i)
        PutLittle(tiff, bitsAt + i * 2, 8, 2);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t colour = PatternColor(x, y);
            const size_t at = pixels + (static_cast<size_t>(y) * width + x) * 3;
            // Red comes first here, the opposite of the BMP's order, so PutLittle cannot be used
            // for the pixels.
            tiff[at] = static_cast<char>(colour >> 16);
            tiff[at + 1] = static_cast<char>(colour >> 8);
            tiff[at + 2] = static_cast<char>(colour);
        }
    return tiff;
}

struct BadPhotoCase {
    const char* Name;
    const char* FileName;
    // A function and not the bytes themselves, so a file is built only when its case runs and not
    // while the list of cases is set up. The lambdas below can stand here because they capture
    // nothing.
    std::string (*Content)();
    const char* Description;
};

// GoogleTest finds this through the type of its argument, so it has to stay in the same namespace
// as BadPhotoCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const BadPhotoCase& c, std::ostream* out)
{
    *out << c.Name;
}

class GameWindowBadPhoto : public GameWindow, public testing::WithParamInterface<BadPhotoCase> {};

const char NotDecoded[] = "Picture cannot be decoded.";
// A false size does not lead to this text for each kind of file. The baseline JPEG claiming 65500
// x 65500 and the PNG claiming 60000 x 60000 fail as not decoded, while the progressive JPEG
// claiming 60000 x 50000 and files with overlong rows are refused as too large.
const char TooLarge[] = "Picture is too large.";

} // namespace

TEST_P(GameWindowBadPhoto, IsReportedAndTheGameStaysAsItWas)
{
    LoadPatternGame();
    Ui->ArrangePieces({{{0, 0}, {1, 0}}, {{2, 2}, {3, 3}}});
    // The drag is the one move counted below, and it makes the game modified, so the load has
    // something to lose.
    Drag(1, 0, Ui->PuzzlePictureImage(), CellCentre(0, 0));
    // A copy, since the load works on the game itself; a reference would follow a change and
    // compare the board with itself.
    const TBoard before = Form->Game().Board();
    const std::string title = Ui->PictureTitle();
    TPaintBox* puzzle = Ui->PuzzlePictureImage();
    TImage* original = Ui->OriginalPictureImage();
    const TColor pixel = Ui->ShownPuzzle()->Pixel(150, 120);

    const BadPhotoCase& c = GetParam();
    const std::string path = Folder.Path() + c.FileName;
    WriteFileBytes(path, c.Content());
    // The game is modified, so the question about saving comes first and is answered with No. The
    // error follows, and both are scripted before the load opens them.
    Dialogs.ExpectMessageBox(ModifiedQuestion, "Query", SaveQuestionFlags, IDNO);
    Dialogs.ExpectMessageBox(NoErrorWindow, "Error", MB_OK, IDOK);
    Form->LoadGameFromPicture(path);

    EXPECT_EQ(Err.Description, c.Description);
    EXPECT_EQ(Err.Parameter1, path);
    EXPECT_EQ(Err.TrappedAt.Function, "TTessarineForm::LoadGameFromPicture");
    const TBoard& after = Form->Game().Board();
    EXPECT_EQ(after.ResultedColumns, before.ResultedColumns);
    EXPECT_EQ(after.ResultedRows, before.ResultedRows);
    EXPECT_EQ(after.Pieces[2][2].HomeColumn, 3);
    EXPECT_EQ(Form->Game().MovesCount(), 1);
    EXPECT_TRUE(Form->Game().GameModified());
    EXPECT_EQ(Ui->PictureTitle(), title);
    // The very same control objects must still be there, not new ones that look alike.
    EXPECT_EQ(Ui->PuzzlePictureImage(), puzzle);
    EXPECT_EQ(Ui->OriginalPictureImage(), original);
    EXPECT_TRUE(puzzle->GetVisible());
    // Compared with the pixel read before the load, so a view that was redrawn from the failed
    // file would show.
    EXPECT_EQ(Ui->ShownPuzzle()->Pixel(150, 120), pixel);
    EXPECT_TRUE(CellShowsItsPiece(2, 2));
}

INSTANTIATE_TEST_SUITE_P(
    Files, GameWindowBadPhoto,
    testing::Values(
        BadPhotoCase{"DamagedJpeg", "damaged.jpg", [] { return JpegWithDamagedData(PatternJpeg(false)); }, NotDecoded},
        BadPhotoCase{"CutShortJpeg", "cut.jpg",
                     [] {
                         const std::string jpeg = PatternJpeg(false);
                         return jpeg.substr(0, jpeg.size() / 2);
                     },
                     NotDecoded},
        BadPhotoCase{"CutShortProgressiveJpeg", "cut.jpeg",
                     [] {
                         const std::string jpeg = PatternJpeg(true);
                         // A progressive file describes the whole picture coarsely at first and
                         // refines it later, so two thirds of it could be shown blurred. It is
                         // refused all the same.
                         return jpeg.substr(0, jpeg.size() * 2 / 3);
                     },
                     NotDecoded},
        BadPhotoCase{"EmptyJpeg", "empty.jpg", [] { return std::string(); }, NotDecoded},
        BadPhotoCase{"HugeJpeg", "huge.jpg", [] { return JpegClaimingSize(PatternJpeg(false), 65500, 65500); },
                     NotDecoded},
        BadPhotoCase{"HugeProgressiveJpeg", "huge.jpg",
                     [] { return JpegClaimingSize(PatternJpeg(true), 60000, 50000); }, TooLarge},
        BadPhotoCase{"DamagedWebp", "damaged.webp",
                     [] {
                         std::string webp = PatternWebp();
                         // The search starts at 12, after the RIFF header. Beyond the chunk's name
                         // and size (8 bytes) and the frame tag (3) stands the start code of the
                         // VP8 frame, and clearing its first byte makes the frame invalid.
                         webp[webp.find("VP8 ", 12) + 11] = 0;
                         return webp;
                     },
                     NotDecoded},
        BadPhotoCase{"CutShortWebp", "cut.webp",
                     [] {
                         const std::string webp = PatternWebp();
                         return webp.substr(0, webp.size() / 2);
                     },
                     NotDecoded},
        BadPhotoCase{"EmptyWebp", "empty.webp", [] { return std::string(); }, NotDecoded},
        BadPhotoCase{"HugeWebp", "huge.webp", [] { return WebpClaimingSize(16384, 16384); }, TooLarge},
        BadPhotoCase{"DamagedPng", "damaged.png",
                     [] {
                         std::string png = PatternPng();
                         // Changes a single bit, 36 bytes into the compressed data. The exclusive
                         // or is sure to alter the byte, whatever it was, so the chunk no longer
                         // matches its checksum.
                         png[png.find("IDAT") + 40] ^= 0x10;
                         return png;
                     },
                     NotDecoded},
        BadPhotoCase{"CutShortPng", "cut.png",
                     [] {
                         const std::string png = PatternPng();
                         return png.substr(0, png.size() / 2);
                     },
                     NotDecoded},
        BadPhotoCase{"EmptyPng", "empty.png", [] { return std::string(); }, NotDecoded},
        BadPhotoCase{"PngClaimingMoreRows", "lying.png", [] { return PngClaimingSize(320, 2400); }, NotDecoded},
        BadPhotoCase{"PngOfHugeSize", "huge.png", [] { return PngClaimingSize(60000, 60000); }, NotDecoded},
        BadPhotoCase{"PngOfRowsTooWide", "wide.png", [] { return PngClaimingSize(0x7FFFFFFF, 2); }, TooLarge},
        BadPhotoCase{"CutShortBmp", "cut.bmp", [] { return PatternBmp(320, 240).substr(0, 54 + 320 * 3 * 10); },
                     NotDecoded},
        BadPhotoCase{"EmptyBmp", "empty.bmp", [] { return std::string(); }, NotDecoded},
        // Read row by row, a BMP of any height can be shown: what is wrong is the rows it lacks.
        BadPhotoCase{"BmpOfHugeSize", "huge.bmp",
                     [] {
                         // Only the header is changed: the file still holds the 48 rows of 64
                         // pixels it was built with.
                         std::string bmp = PatternBmp(64, 48);
                         PutLittle(bmp, 18, 60000, 4);
                         PutLittle(bmp, 22, 60000, 4);
                         return bmp;
                     },
                     NotDecoded},
        BadPhotoCase{"BmpOfRowsTooWide", "wide.bmp",
                     [] {
                         std::string bmp = PatternBmp(64, 48);
                         // 16777216 pixels of 3 bytes make about 48 MB for a single row. The
                         // height is just 2, so it is the width that gets the file refused.
                         PutLittle(bmp, 18, 1u << 24, 4);
                         PutLittle(bmp, 22, 2, 4);
                         return bmp;
                     },
                     TooLarge},
        // A kind that GDI+ reads is refused by its header before GDI+ decodes it: GDI+ would keep what it took.
        BadPhotoCase{"RunLengthBmpOfHugeSize", "huge-rle.bmp",
                     [] {
                         std::string bmp = PatternBmp(64, 48);
                         PutLittle(bmp, 18, 60000, 4);
                         PutLittle(bmp, 22, 60000, 4);
                         // 8 bits per pixel with compression 1 marks the file as run-length coded.
                         // That takes it away from the reading by rows, and the same claim of
                         // 60000 x 60000 now ends as too large.
                         PutLittle(bmp, 28, 8, 2);
                         PutLittle(bmp, 30, 1, 4);
                         return bmp;
                     },
                     TooLarge},
        BadPhotoCase{"CutShortTiff", "cut.tif", [] { return PatternTiff(320, 240).substr(0, 90); }, NotDecoded},
        BadPhotoCase{"TiffOfHugeSize", "huge.tif",
                     [] {
                         std::string tiff = PatternTiff(64, 48);
                         // The value of an entry stands 8 bytes into it and the entries start at
                         // 10, so the width is at 18 and the height, one entry of 12 bytes later,
                         // at 30.
                         PutLittle(tiff, 10 + 8, 60000, 4);
                         PutLittle(tiff, 10 + 12 + 8, 60000, 4);
                         return tiff;
                     },
                     TooLarge},
        BadPhotoCase{"GifOfHugeSize", "huge.gif",
                     [] { return std::string("GIF89a\xFF\xFF\xFF\xFF\0\0\0", 13) + std::string(64, '\0'); },
                     TooLarge}),
    [](const testing::TestParamInfo<BadPhotoCase>& test) { return test.param.Name; });

namespace {

class GameWindowPhotoOrientation : public GameWindow, public testing::WithParamInterface<int> {};

} // namespace

// A camera's photo of a wide scene, stored as the camera was held: both views
// and the cut show the scene upright, whatever the tag.
TEST_P(GameWindowPhotoOrientation, ShowsThePhotoUprightInBothViewsAndTheCut)
{
    const int orientation = GetParam();
    TJpegOptions options;
    // The pixels are stored turned or mirrored to match this tag, so just a loader that undoes
    // exactly the tag's change shows the scene upright.
    options.Orientation = orientation;
    options.FullChroma = true;
    const std::string path = Folder.Path() + "photo.jpg";
    // Large enough to be decoded at half its size for a 700 x 490 puzzle area.
    WriteFileBytes(path, EncodeJpeg(StoredAs(Quadrants(2400, 1600, true), orientation), options));
    SetPuzzleArea(700, 490);
    Form->LoadGameFromPicture(path);

    // 7 x 7 chosen: pieces of 100 x 70; the upright 2400 x 1600 fits as 700 x 466, 7 x 6 pieces.
    EXPECT_FALSE(Err.Raised);
    EXPECT_EQ(Form->Game().ResultedColumns(), 7);
    EXPECT_EQ(Form->Game().ResultedRows(), 6);
    EXPECT_EQ(Ui->PuzzlePictureImage()->GetWidth(), 700);
    // The fitted picture is 466 pixels high, which gives six whole rows of 70; the 46 left over
    // make no seventh, so the view is 420 high.
    EXPECT_EQ(Ui->PuzzlePictureImage()->GetHeight(), 420);
    EXPECT_TRUE(ShowsUpright(Ui->PuzzlePictureImage(), 20, 15));
    EXPECT_TRUE(ShowsUpright(Ui->BackupPictureImage(), 20, 15));
    TImage* original = Ui->OriginalPictureImage();
    // The original view is divided into the same 7 x 6 grid, so its sides must be multiples of
    // those counts.
    EXPECT_EQ(original->GetWidth() % 7, 0);
    EXPECT_EQ(original->GetHeight() % 6, 0);
    EXPECT_GT(original->GetWidth(), original->GetHeight());
    // The size of this view is not fixed by the test, so the inset is a twentieth of each side
    // instead of a number of pixels.
    EXPECT_TRUE(ShowsUpright(original, original->GetWidth() / 20, original->GetHeight() / 20));
}

// The end of the range is left out, so the tags run from 1 to 8, all the orientations that EXIF
// defines.
INSTANTIATE_TEST_SUITE_P(Tags, GameWindowPhotoOrientation, testing::Range(1, 9),
                         [](const testing::TestParamInfo<int>& test) { return "Tag" + std::to_string(test.param); });

TEST_F(GameWindow, LoadsAWebpPictureLikeAnyOther)
{
    const std::string path = Folder.Path() + "scene.webp";
    WriteFileBytes(path, EncodeWebp(Quadrants(600, 400, true), true));
    SetPuzzleArea(700, 490);
    Form->LoadGameFromPicture(path);
    EXPECT_FALSE(Err.Raised);
    EXPECT_EQ(Ui->PictureTitle(), path);
    EXPECT_EQ(Form->Game().ResultedColumns(), 7);
    EXPECT_EQ(Form->Game().ResultedRows(), 6);
    EXPECT_TRUE(ShowsUpright(Ui->PuzzlePictureImage(), 20, 15));
    EXPECT_TRUE(ShowsUpright(Ui->OriginalPictureImage(), 10, 8));
}

// A large photo is decoded small, but cut as its own size: the cut of the
// same picture as a bitmap, which GDI+ decodes whole.
TEST_F(GameWindow, CutsALargeJpegAsTheWholePictureWouldBeCut)
{
    struct Case {
        int Width;
        int Height;
        int AreaWidth;
        int AreaHeight;
    };
    // 2000 x 1199 in 700 x 490 fits as 700 x 419, 5 rows of 70; decoded at
    // half, 1000 x 600, it would fit as 700 x 420, 6 rows.
    for (const Case& c : {Case{2000, 1199, 700, 490}, Case{2003, 1497, 608, 650}, Case{2003, 1497, 431, 611}}) {
        const std::string size = std::to_string(c.Width) + "x" + std::to_string(c.Height);
        const TPixels scene = Quadrants(c.Width, c.Height, true);
        const std::string jpeg = Folder.Path() + size + ".jpg";
        WriteFileBytes(jpeg, EncodeJpeg(scene));
        const std::string bitmap = Folder.Path() + size + ".bmp";
        // The mask drops the alpha byte, as a 24-bit bitmap has room for the three colours alone.
        WriteBmpFile(bitmap, scene.Width, scene.Height,
                     [&](int x, int y) { return scene.Argb[static_cast<size_t>(y) * scene.Width + x] & 0xFFFFFFu; });
        SetPuzzleArea(c.AreaWidth, c.AreaHeight);
        // The bitmap is loaded first and sets the standard. Its counts and sizes are copied into
        // plain numbers, because the JPEG loaded next replaces the game they are read from.
        Form->LoadGameFromPicture(bitmap);
        const int columns = Form->Game().ResultedColumns();
        const int rows = Form->Game().ResultedRows();
        const int width = Ui->PuzzlePictureImage()->GetWidth();
        const int height = Ui->PuzzlePictureImage()->GetHeight();
        const int originalWidth = Ui->OriginalPictureImage()->GetWidth();
        Form->LoadGameFromPicture(jpeg);
        // Names the case in each message, since the same checks run for three of them.
        const std::string where = size + " in " + std::to_string(c.AreaWidth) + " x " + std::to_string(c.AreaHeight);
        EXPECT_EQ(Form->Game().ResultedColumns(), columns) << where;
        EXPECT_EQ(Form->Game().ResultedRows(), rows) << where;
        EXPECT_EQ(Ui->PuzzlePictureImage()->GetWidth(), width) << where;
        EXPECT_EQ(Ui->PuzzlePictureImage()->GetHeight(), height) << where;
        EXPECT_EQ(Ui->OriginalPictureImage()->GetWidth(), originalWidth) << where;
        EXPECT_TRUE(ShowsUpright(Ui->PuzzlePictureImage(), 20, 15)) << where;
    }
}

// 200 megapixels would be 800 MB of pixels, more than a 32-bit process can
// give one picture: a JPEG that large is decoded at an eighth, in little memory.
TEST_F(GameWindow, LoadsA200MegapixelJpegInLittleMemory)
{
    const int width = 16384;
    const int height = 12288;
    const std::string path = Folder.Path() + "huge.jpg";
    // The encoder asks for each pixel by its place, so this test never holds the 800 MB itself.
    // That matters for the result: the peak measured below belongs to the whole process, and a
    // picture built in memory here would count as the load's.
    WriteFileBytes(path, EncodeJpeg(width, height, [=](int x, int y) {
        // The black mark covers an eighth of each side at the top left, inside the red quadrant,
        // the layout that ShowsUpright looks for.
        if (x < width / 8 && y < height / 8)
            return OpaqueBlack;
        const bool right = x >= width / 2;
        return y >= height / 2 ? (right ? OpaqueBlue : OpaqueWhite) : (right ? OpaqueGreen : OpaqueRed);
    }));
    SetPuzzleArea(700, 490);
    PROCESS_MEMORY_COUNTERS before{};
    // The structure's size has to be filled in before the call, which learns from it what it may
    // write.
    before.cb = sizeof before;
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &before, sizeof before);
    Form->LoadGameFromPicture(path);
    PROCESS_MEMORY_COUNTERS after{};
    after.cb = sizeof after;
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &after, sizeof after);

    EXPECT_FALSE(Err.Raised);
    EXPECT_EQ(Ui->PictureTitle(), path);
    // 4:3 fits 700 x 490 as 653 x 490: 6 x 7 pieces of 100 x 70.
    EXPECT_EQ(Form->Game().ResultedColumns(), 6);
    EXPECT_EQ(Form->Game().ResultedRows(), 7);
    EXPECT_TRUE(ShowsUpright(Ui->PuzzlePictureImage(), 20, 15));
    EXPECT_TRUE(ShowsUpright(Ui->OriginalPictureImage(), 10, 8));
    // The eighth is 2048 x 1536, 12 MB of pixels; the load's peak stays far below the picture's 800.
    const double grown = static_cast<double>(after.PeakWorkingSetSize - std::min(after.PeakWorkingSetSize,
                                                                                 before.WorkingSetSize)) /
                         (1024.0 * 1024.0);
    EXPECT_LT(grown, 100.0);
}

namespace {

// The peak since the process started, less what it held just before the load: a peak of 300 MB
// after 220 MB in use gives 80. The sizes are unsigned, so the smaller of the two is taken off,
// and a peak below the earlier use gives 0 instead of wrapping round to a huge number.
double GrownMegabytes(const PROCESS_MEMORY_COUNTERS& before, const PROCESS_MEMORY_COUNTERS& after)
{
    return static_cast<double>(after.PeakWorkingSetSize - std::min(after.PeakWorkingSetSize, before.WorkingSetSize)) /
           (1024.0 * 1024.0);
}

PROCESS_MEMORY_COUNTERS MemoryNow()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
    return counters;
}

} // namespace

// 48 megapixels whole would be 183 MB of pixels; read row by row the load
// holds the file's rows a few at a time and the reduction for the views.
TEST_F(GameWindow, LoadsA48MegapixelPngRowByRowInLittleMemory)
{
    const int width = 8000;
    const int height = 6000;
    const std::string path = Folder.Path() + "huge.png";
    TPngOptions options;
    // Level 1 is the fastest that zlib offers while still compressing, which counts with 48
    // million pixels to write.
    options.CompressionLevel = 1;
    WriteFileBytes(path, EncodePng(
                             width, height,
                             [=](int x, int y) {
                                 if (x < width / 8 && y < height / 8)
                                     return OpaqueBlack;
                                 const bool right = x >= width / 2;
                                 return y >= height / 2 ? (right ? OpaqueBlue : OpaqueWhite)
                                                        : (right ? OpaqueGreen : OpaqueRed);
                             },
                             options));
    SetPuzzleArea(700, 490);
    // Taken after the file is written, so that memory the encoder still holds is not put down to
    // the load.
    const PROCESS_MEMORY_COUNTERS before = MemoryNow();
    Form->LoadGameFromPicture(path);
    const PROCESS_MEMORY_COUNTERS after = MemoryNow();

    EXPECT_FALSE(Err.Raised);
    EXPECT_EQ(Form->Game().ResultedColumns(), 6);
    EXPECT_EQ(Form->Game().ResultedRows(), 7);
    EXPECT_TRUE(ShowsUpright(Ui->PuzzlePictureImage(), 20, 15));
    EXPECT_TRUE(ShowsUpright(Ui->OriginalPictureImage(), 10, 8));
    // Less than a third of the 183 MB that the whole picture would take, so a load that decoded it
    // in one piece could not stay below this.
    EXPECT_LT(GrownMegabytes(before, after), 60.0);
}

// A PNG of each kind the views show alike: palette, grey, grey with alpha, 16 bits and interlaced.
TEST_F(GameWindow, ShowsPngsOfEveryKindAlike)
{
    SetPuzzleArea(700, 490);
    const TPixels scene = Quadrants(1800, 1200, true);
    struct Kind {
        const char* Name;
        int ColourType;
        int BitDepth;
        bool Interlaced;
    };
    // In PNG's numbering colour type 2 is plain colour, 6 colour with alpha and 3 a palette. Four
    // bits allow a palette of 16 colours, enough for the five of the scene. Two of the kinds are
    // interlaced as well, where the rows do not simply come from top to bottom.
    for (const Kind& kind : {Kind{"colour", 2, 8, false}, Kind{"alpha", 6, 8, true}, Kind{"palette", 3, 4, false},
                             Kind{"16-bit", 2, 16, true}}) {
        TPngOptions options;
        options.ColourType = kind.ColourType;
        options.BitDepth = kind.BitDepth;
        options.Interlaced = kind.Interlaced;
        // Each kind gets a file of its own, named after it.
        const std::string path = Folder.Path() + kind.Name + ".png";
        WriteFileBytes(path, EncodePng(scene, options));
        Form->LoadGameFromPicture(path);
        EXPECT_FALSE(Err.Raised) << kind.Name;
        // 3:2 fits 700 x 490 as 700 x 466: 7 x 6 pieces of 100 x 70.
        EXPECT_EQ(Form->Game().ResultedColumns(), 7) << kind.Name;
        EXPECT_EQ(Form->Game().ResultedRows(), 6) << kind.Name;
        EXPECT_TRUE(ShowsUpright(Ui->PuzzlePictureImage(), 20, 15)) << kind.Name;
        EXPECT_TRUE(ShowsUpright(Ui->OriginalPictureImage(), 10, 8)) << kind.Name;
        // An error left by one kind would otherwise still be raised at the check of the next and
        // be reported under the wrong name.
        Err.Clear();
    }
}
