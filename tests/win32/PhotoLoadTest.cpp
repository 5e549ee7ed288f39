// Photos in the game window: JPEG and WebP files decoded by the program's own
// decoders, a JPEG at the scale the views need and turned upright by its
// orientation tag, and files that cannot be decoded, which leave the game as it was.
#include "portable/TestEncoders.h"
#include "portable/TestPictures.h"
#include "support/GameWindowFixture.h"
#include "support/PictureFiles.h"
#include "system/Error.h"

#include <windows.h>
#include <psapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>

namespace {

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
    const auto shown = TTessarineFormPeer::Shown(view);
    const TBitmap& picture = *shown;
    const int w = picture.Width();
    const int h = picture.Height();
    struct Spot {
        int X;
        int Y;
        uint32_t Colour;
    };
    const Spot spots[] = {{insetX, insetY, OpaqueBlack},
                          {w - 1 - insetX, insetY, OpaqueGreen},
                          {insetX, h - 1 - insetY, OpaqueWhite},
                          {w - 1 - insetX, h - 1 - insetY, OpaqueBlue},
                          {w / 4 + 3, h / 3 + 3, OpaqueRed}}; // off the frames between the cells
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
    return EncodeJpeg(MakePicture(640, 480, [](int x, int y) { return 0xFF000000u | PatternColor(x, y); }), options);
}

std::string PatternWebp()
{
    return EncodeWebp(MakePicture(320, 240, [](int x, int y) { return 0xFF000000u | PatternColor(x, y); }), false);
}

struct BadPhotoCase {
    const char* Name;
    const char* FileName;
    std::string (*Content)();
    const char* Description;
};

void PrintTo(const BadPhotoCase& c, std::ostream* out)
{
    *out << c.Name;
}

class GameWindowBadPhoto : public GameWindow, public testing::WithParamInterface<BadPhotoCase> {};

const char NotDecoded[] = "Picture cannot be decoded.";
const char TooLarge[] = "Picture is too large.";

} // namespace

TEST_P(GameWindowBadPhoto, IsReportedAndTheGameStaysAsItWas)
{
    LoadPatternGame();
    Ui->ArrangePieces({{{0, 0}, {1, 0}}, {{2, 2}, {3, 3}}});
    Drag(1, 0, Ui->PuzzlePictureImage(), CellCentre(0, 0));
    const TBoard before = Form->Game().Board();
    const std::string title = Ui->PictureTitle();
    TPaintBox* puzzle = Ui->PuzzlePictureImage();
    TImage* original = Ui->OriginalPictureImage();
    const TColor pixel = Ui->ShownPuzzle()->Pixel(150, 120);

    const BadPhotoCase& c = GetParam();
    const std::string path = Folder.Path() + c.FileName;
    WriteFileBytes(path, c.Content());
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
    EXPECT_EQ(Ui->PuzzlePictureImage(), puzzle);
    EXPECT_EQ(Ui->OriginalPictureImage(), original);
    EXPECT_TRUE(puzzle->GetVisible());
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
        BadPhotoCase{"HugeWebp", "huge.webp", [] { return WebpClaimingSize(16384, 16384); }, TooLarge}),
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
    EXPECT_EQ(Ui->PuzzlePictureImage()->GetHeight(), 420);
    EXPECT_TRUE(ShowsUpright(Ui->PuzzlePictureImage(), 20, 15));
    EXPECT_TRUE(ShowsUpright(Ui->BackupPictureImage(), 20, 15));
    TImage* original = Ui->OriginalPictureImage();
    EXPECT_EQ(original->GetWidth() % 7, 0);
    EXPECT_EQ(original->GetHeight() % 6, 0);
    EXPECT_GT(original->GetWidth(), original->GetHeight());
    EXPECT_TRUE(ShowsUpright(original, original->GetWidth() / 20, original->GetHeight() / 20));
}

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
        WriteBmpFile(bitmap, scene.Width, scene.Height,
                     [&](int x, int y) { return scene.Argb[static_cast<size_t>(y) * scene.Width + x] & 0xFFFFFFu; });
        SetPuzzleArea(c.AreaWidth, c.AreaHeight);
        Form->LoadGameFromPicture(bitmap);
        const int columns = Form->Game().ResultedColumns();
        const int rows = Form->Game().ResultedRows();
        const int width = Ui->PuzzlePictureImage()->GetWidth();
        const int height = Ui->PuzzlePictureImage()->GetHeight();
        const int originalWidth = Ui->OriginalPictureImage()->GetWidth();
        Form->LoadGameFromPicture(jpeg);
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
    WriteFileBytes(path, EncodeJpeg(width, height, [=](int x, int y) {
        if (x < width / 8 && y < height / 8)
            return OpaqueBlack;
        const bool right = x >= width / 2;
        return y >= height / 2 ? (right ? OpaqueBlue : OpaqueWhite) : (right ? OpaqueGreen : OpaqueRed);
    }));
    SetPuzzleArea(700, 490);
    PROCESS_MEMORY_COUNTERS before{};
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
