// Pictures: decoding with GDI+ from files its own encoders wrote, the list of
// decoder patterns, and fitting the pixels into image controls on a form.
#include "gui/ExtCtrls.h"
#include "gui/Form.h"
#include "gui/GdiHandles.h"
#include "gui/StdCtrls.h"
#include "portable/TestEncoders.h"
#include "portable/TestPictures.h"
#include "support/AddressSpace.h"
#include "support/PictureFiles.h"
#include "support/Processes.h"
#include "system/Error.h"
#include "pictures/MyGDIPlus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <new>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The colour at the middle of each quadrant of a width x height area.
void ExpectQuadrants(const std::function<uint32_t(int x, int y)>& pixel, int width, int height, int tolerance,
                     uint32_t colourMask)
{
    struct Spot {
        int X;
        int Y;
        uint32_t Colour;
    };
    // The probes sit at the quarter points, as far from the quadrant edges as they can be. In a 64
    // x 48 picture they are (16, 12), (48, 12), (16, 36) and (48, 36), so blending along the edges
    // by lossy coding or resampling does not reach them.
    const Spot spots[] = {{width / 4, height / 4, OpaqueRed},
                          {width * 3 / 4, height / 4, OpaqueGreen},
                          {width / 4, height * 3 / 4, OpaqueWhite},
                          {width * 3 / 4, height * 3 / 4, OpaqueBlue}};
    for (const Spot& spot : spots) {
        const uint32_t actual = pixel(spot.X, spot.Y);
        // The mask is applied to the expected colour alone; the pixel is compared as it was read.
        // EXPECT rather than ASSERT lets the remaining spots be reported after one fails, which
        // shows a swapped or turned picture at once.
        EXPECT_TRUE(Near(actual, spot.Colour & colourMask, tolerance))
            << "(" << spot.X << ", " << spot.Y << ") is " << Hex(actual) << ", expected "
            << Hex(spot.Colour & colourMask);
    }
}

// Members are built in order and destroyed in reverse, so the codec service exists before the
// folder and outlives it. Each test gets a fresh fixture, and with it its own service and folder
// objects.
class PictureFiles : public testing::Test {
protected:
    TCodecService Codecs;
    TemporaryFolder Folder;
};

struct FormatCase {
    const char* Name;
    const char* MimeType;
    const char* Extension;
    int Tolerance; // per channel: JPEG is lossy
};

// GoogleTest finds this overload through the argument's namespace and prints the case by its name.
// Without it a failure would show the struct as raw bytes.
void PrintTo(const FormatCase& c, std::ostream* out)
{
    *out << c.Name;
}

// The parameter comes through WithParamInterface, not TestWithParam, because PictureFiles already
// derives from testing::Test and a second Test base would make the fixture ambiguous.
class PictureFormat : public PictureFiles, public testing::WithParamInterface<FormatCase> {};

} // namespace

TEST_P(PictureFormat, DecodesToItsSizeAndColours)
{
    const FormatCase& c = GetParam();
    const std::string file = Folder.Path() + "quadrants" + c.Extension;
    SavePicture(Quadrants(64, 48), file, c.MimeType);
    const TPixels picture = DecodePicture(file);
    ASSERT_EQ(picture.Width, 64);
    ASSERT_EQ(picture.Height, 48);
    // The size must hold before pixels are read: the lambda below indexes the vector row by row
    // without a bounds check, so a short one has to stop the test here.
    ASSERT_EQ(picture.Argb.size(), 64u * 48u);
    ExpectQuadrants([&](int x, int y) { return picture.Argb[static_cast<size_t>(y * 64 + x)]; }, 64, 48,
                    c.Tolerance, 0xFFFFFFFFu);
}

// The lossless formats must give back the exact colours, hence their tolerance of 0. The last
// argument builds the test names from Name, which therefore has to be unique in the list and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(Encoders, PictureFormat,
                         testing::Values(FormatCase{"Bmp", "image/bmp", ".bmp", 0},
                                         FormatCase{"Png", "image/png", ".png", 0},
                                         FormatCase{"Jpeg", "image/jpeg", ".jpg", 24},
                                         FormatCase{"Tiff", "image/tiff", ".tif", 0}),
                         [](const testing::TestParamInfo<FormatCase>& test) { return test.param.Name; });

TEST_F(PictureFiles, DecodesAPngWithItsStraightAlpha)
{
    const std::string file = Folder.Path() + "alpha.png";
    // These values tell straight alpha from premultiplied: half transparent red is 0x80FF0000
    // here, whereas premultiplied it would be 0x80800000, far outside the tolerance of 1 used
    // below.
    const uint32_t colours[] = {0x00000000u, 0x80FF0000u, 0x4000FF80u, 0xFF123456u, 0xC0FFFFFFu};
    SavePicture(MakePicture(5, 2, [&](int x, int) { return colours[x]; }), file, "image/png");
    const TPixels picture = DecodePicture(file);
    ASSERT_EQ(picture.Width, 5);
    ASSERT_EQ(picture.Height, 2);
    for (int x = 0; x < 5; ++x) {
        // Index 5 + x reads the second row. Both rows were written alike, so a wrong row length in
        // the decoded pixels would show as shifted colours.
        const uint32_t actual = picture.Argb[static_cast<size_t>(5 + x)];
        EXPECT_EQ(actual >> 24, colours[x] >> 24) << "alpha at " << x;
        // Where there is no alpha there is no colour to keep.
        if (colours[x] >> 24) {
            EXPECT_TRUE(Near(actual, colours[x], 1)) << "at " << x << ": " << Hex(actual);
        }
    }
}

TEST_F(PictureFiles, DrawsAMetafileAtItsOwnSize)
{
    const std::string file = Folder.Path() + "drawing.emf";
    {
        const RECT frame{0, 0, 2000, 1000}; // in 0.01 mm
        // With no reference device the recording is measured against the current display. The
        // decoded size in pixels therefore depends on the machine, and the test asks only for more
        // than one pixel each way.
        HDC dc = ::CreateEnhMetaFileA(nullptr, file.c_str(), &frame, nullptr);
        ASSERT_NE(dc, nullptr);
        // The fill is in pixels while the frame is in hundredths of a millimetre. At 96 dpi the
        // frame of 20 x 10 mm is about 76 x 38 pixels, which 80 x 40 covers.
        const RECT all{0, 0, 80, 40};
        UniqueBrush red(::CreateSolidBrush(RGB(255, 0, 0)));
        ::FillRect(dc, &all, red.Get());
        // Closing the device context is what completes the file on disk, so it has to happen
        // before DecodePicture opens it below.
        const UniqueEnhancedMetafile recorded(::CloseEnhMetaFile(dc));
    }
    const TPixels picture = DecodePicture(file);
    ASSERT_GT(picture.Width, 1);
    ASSERT_GT(picture.Height, 1);
    ASSERT_EQ(picture.Argb.size(), static_cast<size_t>(picture.Width) * static_cast<size_t>(picture.Height));
    // The middle pixel is at row Height / 2 and column Width / 2; for a picture of 76 x 38 that is
    // 19 * 76 + 38 = 1482.
    const uint32_t middle = picture.Argb[static_cast<size_t>(picture.Height / 2 * picture.Width + picture.Width / 2)];
    EXPECT_TRUE(Near(middle, OpaqueRed, 2)) << Hex(middle);
}

namespace {

struct UndecodableCase {
    const char* Name;
    const char* FileName;
    // Held as std::string because the contents are binary: a cut JPEG or WebP can hold zero bytes,
    // at which a plain C string would end.
    std::string Content;
    // When set, no file is written and Content is ignored. This keeps a file that does not exist
    // apart from one that exists but is empty.
    bool Missing;
};

void PrintTo(const UndecodableCase& c, std::ostream* out)
{
    *out << c.Name;
}

class UndecodablePicture : public PictureFiles, public testing::WithParamInterface<UndecodableCase> {};

} // namespace

TEST_P(UndecodablePicture, RaisesAClearErrorNamingTheFile)
{
    const UndecodableCase& c = GetParam();
    const std::string file = Folder.Path() + c.FileName;
    if (!c.Missing)
        WriteFileBytes(file, c.Content);
    // Err is shared by the whole program, so it is cleared first, lest an error left from earlier
    // satisfy the checks, and again at the end so that this one does not reach later tests.
    Err.Clear();
    EXPECT_THROW(DecodePicture(file), TRaisedErr);
    EXPECT_TRUE(Err.Raised);
    // The description is a fixed text; the path travels separately in Parameter1, and RaisedAt
    // names the function that raised the error.
    EXPECT_EQ(Err.Description, "Picture cannot be decoded.");
    EXPECT_EQ(Err.Parameter1, file);
    EXPECT_EQ(Err.RaisedAt.Function, "DecodePicture");
    Err.Clear();
}

namespace {

// GoogleTest evaluates the parameter list below while registering the tests, before any fixture
// exists. What this and SmallWebp call must therefore work without a TCodecService.
std::string SmallJpeg()
{
    return EncodeJpeg(Quadrants(64, 48));
}

std::string SmallWebp()
{
    return EncodeWebp(Quadrants(64, 48), false);
}

} // namespace

// The cases fail at different depths: no known signature, a signature and nothing more, a
// signature followed by garbage, and a genuine file cut in half. The binary literals carry
// explicit lengths, 8 for the PNG signature, so that the count of bytes does not depend on a
// terminator.
INSTANTIATE_TEST_SUITE_P(
    Files, UndecodablePicture,
    testing::Values(UndecodableCase{"Text", "notes.jpg", "This is no picture, only a line of text.\r\n", false},
                    UndecodableCase{"Empty", "empty.png", "", false},
                    UndecodableCase{"PngSignatureThenGarbage", "broken.png",
                                    std::string("\x89PNG\r\n\x1a\n", 8) + std::string(200, '\x7f'), false},
                    UndecodableCase{"Missing", "missing.bmp", "", true},
                    UndecodableCase{"EmptyJpeg", "empty.jpg", "", false},
                    UndecodableCase{"JpegStartOnly", "start.jpg", std::string("\xFF\xD8\xFF", 3), false},
                    UndecodableCase{"CutShortJpeg", "cut.jpg", SmallJpeg().substr(0, SmallJpeg().size() / 2), false},
                    UndecodableCase{"JpegSignatureThenGarbage", "garbage.jpg",
                                    std::string("\xFF\xD8\xFF\xE0", 4) + std::string(300, '\x31'), false},
                    UndecodableCase{"EmptyWebp", "empty.webp", "", false},
                    UndecodableCase{"CutShortWebp", "cut.webp", SmallWebp().substr(0, SmallWebp().size() / 2),
                                    false},
                    // A WebP file's name does not make a JPEG of it, nor the other way round.
                    UndecodableCase{"WebpNamedJpeg", "really.jpg", SmallWebp().substr(0, 30), false}),
    [](const testing::TestParamInfo<UndecodableCase>& test) { return test.param.Name; });

namespace {

struct OwnFormatCase {
    const char* Name;
    const char* FileName;
    // A plain function pointer, to which the lambdas in the list below convert only as long as
    // they capture nothing.
    std::string (*Encode)(const TPixels& picture);
    int Tolerance;
};

void PrintTo(const OwnFormatCase& c, std::ostream* out)
{
    *out << c.Name;
}

class OwnDecoder : public PictureFiles, public testing::WithParamInterface<OwnFormatCase> {};

} // namespace

// JPEG, WebP and PNG by the program's own decoders, built for this target with their SIMD code.
TEST_P(OwnDecoder, DecodesTheFileToItsSizeAndColours)
{
    const OwnFormatCase& c = GetParam();
    const std::string file = Folder.Path() + c.FileName;
    WriteFileBytes(file, c.Encode(Quadrants(640, 480)));
    const TPixels picture = DecodePicture(file);
    ASSERT_EQ(picture.Width, 640);
    ASSERT_EQ(picture.Height, 480);
    ExpectQuadrants([&](int x, int y) { return picture.Argb[static_cast<size_t>(y * 640 + x)]; }, 640, 480,
                    c.Tolerance, 0xFFFFFFFFu);
}

// Several cases share a file name, which is harmless because each test writes the file for itself
// before decoding it. The tolerance follows the encoding, not the extension: 24 for JPEG and lossy
// WebP, 0 for lossless WebP and PNG.
INSTANTIATE_TEST_SUITE_P(
    Files, OwnDecoder,
    testing::Values(
        OwnFormatCase{"Baseline", "photo.jpg", [](const TPixels& p) { return EncodeJpeg(p); }, 24},
        OwnFormatCase{"Progressive", "photo.jpeg",
                      [](const TPixels& p) {
                          TJpegOptions options;
                          options.Progressive = true;
                          return EncodeJpeg(p, options);
                      },
                      24},
        OwnFormatCase{"Arithmetic", "photo.jpg",
                      [](const TPixels& p) {
                          TJpegOptions options;
                          options.Arithmetic = true;
                          return EncodeJpeg(p, options);
                      },
                      24},
        OwnFormatCase{"RestartMarkers", "photo.jpg",
                      [](const TPixels& p) {
                          TJpegOptions options;
                          options.RestartRows = 2;
                          return EncodeJpeg(p, options);
                      },
                      24},
        OwnFormatCase{"AdobeCmyk", "print.jpg",
                      [](const TPixels& p) {
                          TJpegOptions options;
                          options.Cmyk = true;
                          return EncodeJpeg(p, options);
                      },
                      24},
        // A JPEG named as something else is still read as the JPEG it is.
        OwnFormatCase{"JpegNamedPng", "misnamed.png", [](const TPixels& p) { return EncodeJpeg(p); }, 24},
        OwnFormatCase{"LossyWebp", "scene.webp", [](const TPixels& p) { return EncodeWebp(p, false); }, 24},
        OwnFormatCase{"LosslessWebp", "scene.webp", [](const TPixels& p) { return EncodeWebp(p, true); }, 0},
        OwnFormatCase{"Png", "scene.png", [](const TPixels& p) { return EncodePng(p); }, 0},
        OwnFormatCase{"InterlacedPngWithAlpha", "scene.png",
                      [](const TPixels& p) {
                          TPngOptions options;
                          // In PNG, colour type 6 is truecolour with an alpha channel. The source
                          // is opaque, so the alpha must come back as 0xFF in each probed pixel.
                          options.ColourType = 6;
                          options.Interlaced = true;
                          return EncodePng(p, options);
                      },
                      0}),
    [](const testing::TestParamInfo<OwnFormatCase>& test) { return test.param.Name; });

TEST_F(PictureFiles, DecodesAJpegAtTheScaleItsViewsNeed)
{
    const std::string file = Folder.Path() + "large.jpg";
    WriteFileBytes(file, EncodeJpeg(Quadrants(4000, 3000)));
    // The default puzzle area: 4000 x 3000 fits as 608 x 456, a quarter is 1000 x 750.
    const TPixels quarter = DecodePicture(file, {608, 650});
    // A quarter is the smallest of these reductions that still covers the fitted 608 x 456: an
    // eighth would be 500 wide and would have to be enlarged again.
    EXPECT_EQ(quarter.Width, 1000);
    EXPECT_EQ(quarter.Height, 750);
    // The reduced picture still reports the file's own size for fitting, so that a layout worked
    // out from it is the same as from the full 4000 x 3000.
    EXPECT_EQ(FittingWidth(quarter), 4000);
    EXPECT_EQ(FittingHeight(quarter), 3000);
    ExpectQuadrants([&](int x, int y) { return quarter.Argb[static_cast<size_t>(y * 1000 + x)]; }, 1000, 750, 24,
                    0xFFFFFFFFu);
    // In this box the picture fits as 300 x 225, which an eighth, 500 x 375, covers. Without a
    // box, as below, nothing is reduced.
    const TPixels eighth = DecodePicture(file, {300, 300});
    EXPECT_EQ(eighth.Width, 500);
    const TPixels whole = DecodePicture(file);
    EXPECT_EQ(whole.Width, 4000);
}

TEST_F(PictureFiles, TurnsAJpegUprightByItsOrientationTag)
{
    const TPixels upright = Quadrants(96, 64, true);
    // The orientation tag has eight values: four turns, each plain or mirrored. From 5 to 8 width
    // and height are exchanged, so the 96 x 64 picture is stored as 64 x 96 and must still come
    // out as 96 x 64.
    for (int orientation = 1; orientation <= 8; ++orientation) {
        TJpegOptions options;
        options.Orientation = orientation;
        // The small black mark checked at (4, 3) lies in the red quadrant; with reduced chroma its
        // colour would mix with the red around it.
        options.FullChroma = true;
        const std::string file = Folder.Path() + "turned" + std::to_string(orientation) + ".jpg";
        WriteFileBytes(file, EncodeJpeg(StoredAs(upright, orientation), options));
        const TPixels picture = DecodePicture(file);
        ASSERT_EQ(picture.Width, 96) << orientation;
        ASSERT_EQ(picture.Height, 64) << orientation;
        EXPECT_TRUE(Near(picture.Argb[static_cast<size_t>(3 * 96 + 4)], 0xFF000000u, 24)) << orientation;
        ExpectQuadrants([&](int x, int y) { return picture.Argb[static_cast<size_t>(y * 96 + x)]; }, 96, 64, 24,
                        0xFFFFFFFFu);
    }
}

TEST_F(PictureFiles, SaysWhenAPictureIsTooLargeForTheProcess)
{
    struct Case {
        const char* FileName;
        std::string Content;
    };
    // A progressive JPEG's coefficients are held whole: 60000 x 50000 needs
    // gigabytes. A WebP of 16384 x 16384 would be a gigabyte of pixels.
    TJpegOptions progressive;
    progressive.Progressive = true;
    const std::string jpeg = JpegClaimingSize(EncodeJpeg(Quadrants(64, 48), progressive), 60000, 50000);
    // An empty string here would fail for another reason, with "Picture cannot be decoded." as in
    // the EmptyJpeg case, and would say nothing about size.
    ASSERT_FALSE(jpeg.empty());
    for (const Case& c : {Case{"huge.jpg", jpeg}, Case{"huge.webp", WebpClaimingSize(16384, 16384)}}) {
        const std::string file = Folder.Path() + c.FileName;
        WriteFileBytes(file, c.Content);
        Err.Clear();
        // The box allows a much reduced JPEG, yet the coefficients must be held at full size:
        // 60000 x 50000 is 3 000 000 000 of them for luminance alone, at two bytes each 6 GB.
        EXPECT_THROW(DecodePicture(file, {608, 650}), TRaisedErr) << c.FileName;
        EXPECT_EQ(Err.Description, "Picture is too large.") << c.FileName;
        EXPECT_EQ(Err.Parameter1, file);
        Err.Clear();
    }
}

// A photo to be turned a quarter holds its pixels twice while it turns: with
// the memory for them once only it is too large, as any other shortage is.
TEST_F(PictureFiles, APhotoWithoutTheMemoryToTurnItUprightIsTooLarge)
{
    TJpegOptions options;
    options.Orientation = 6;
    const std::string file = Folder.Path() + "tall.jpg";
    // 48 MB of pixels at their own size.
    WriteFileBytes(file, EncodeJpeg(3000, 4000, [](int x, int) { return x < 1500 ? 0xFFFF0000u : 0xFF0000FFu; },
                                    options));
    // The box is given for the upright picture: orientation 6 turns the stored 3000 x 4000 into
    // 4000 x 3000, so this box asks for no reduction.
    const TFitBox ownSize{4000, 3000};
    // Decoding once with memory to spare proves the file good, so the failure below can come only
    // from the shortage.
    EXPECT_EQ(DecodePicture(file, ownSize).Width, 4000);
    {
        // 72 MB has room for one copy of the 48 MB of pixels but not for the two, 96 MB, that
        // turning needs. The block ends the shortage before the results are checked.
        const ScarceAddressSpace scarce(72u << 20);
        ASSERT_TRUE(scarce.Made());
        Err.Clear();
        EXPECT_THROW(DecodePicture(file, ownSize), TRaisedErr);
    }
    EXPECT_EQ(Err.Description, "Picture is too large.");
    EXPECT_EQ(Err.Parameter1, file);
    Err.Clear();
}

TEST(PictureMemory, RunningOutAnywhereInALoadIsAPictureTooLarge)
{
    Err.Clear();
    // The first two arguments are only for the report: the place becomes RaisedAt.Function and the
    // file becomes Parameter1. The bad_alloc itself does not get out; the caller sees TRaisedErr.
    EXPECT_THROW(WithinPictureMemory("TTessarineForm::LoadPicture", "C:\\big.jpg",
                                     [] { throw std::bad_alloc(); }),
                 TRaisedErr);
    EXPECT_EQ(Err.Description, "Picture is too large.");
    EXPECT_EQ(Err.Parameter1, "C:\\big.jpg");
    EXPECT_EQ(Err.RaisedAt.Function, "TTessarineForm::LoadPicture");
    // Anything else goes on as it was thrown.
    EXPECT_THROW(WithinPictureMemory("TTessarineForm::LoadPicture", "C:\\big.jpg",
                                     [] { throw std::invalid_argument("no"); }),
                 std::invalid_argument);
    // The flag shows that the work is really run, since a wrapper that skipped it would also
    // return without an error.
    bool ran = false;
    WithinPictureMemory("TTessarineForm::LoadPicture", "C:\\big.jpg", [&ran] { ran = true; });
    EXPECT_TRUE(ran);
    Err.Clear();
}

TEST_F(PictureFiles, ListsTheDecodersPatternsInLowerCase)
{
    const std::string list = GetPictureExtensionsAsFilter();
    // Err is not cleared before this, so the check also relies on earlier tests having cleared the
    // errors they provoked.
    EXPECT_FALSE(Err.Raised);
    ASSERT_FALSE(list.empty());
    // Checked apart from the splitting below, because getline yields no empty last item for a
    // closing semicolon: "*.bmp;" would split into "*.bmp" alone.
    EXPECT_NE(list.back(), ';');
    std::vector<std::string> patterns;
    std::istringstream split(list);
    for (std::string pattern; std::getline(split, pattern, ';');)
        patterns.push_back(pattern);
    for (const std::string& pattern : patterns) {
        EXPECT_FALSE(pattern.empty()) << list;
        for (char ch : pattern)
            EXPECT_FALSE(ch >= 'A' && ch <= 'Z') << pattern;
    }
    // A count of exactly 1 catches a missing pattern as well as one listed twice.
    for (const char* wanted : {"*.bmp", "*.jpg", "*.jpeg", "*.png", "*.gif", "*.webp"})
        EXPECT_EQ(std::count(patterns.begin(), patterns.end(), wanted), 1) << wanted << " in " << list;
}

namespace {

// The game window's arrangement in small: a group box holding the view.
class PictureView : public testing::Test {
protected:
    void SetUp() override
    {
        Form.SetClientSize(760, 560);
        Group = Form.Add<TGroupBox>(10, 10, 740, 540, "Puzzle picture");
        // The control placed on the form before any load.
        Image = Group->Add<TImage>(5, 20, 100, 100);
        Form.Show();
    }

    // Walks the direct children only, and tells image controls by their window class name.
    static int ImagesIn(HWND parent)
    {
        int count = 0;
        for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            char name[64] = {};
            ::GetClassNameA(child, name, sizeof name);
            if (std::string(name) == "TessarineImage")
                ++count;
        }
        return count;
    }

    // GetWindowRect gives screen coordinates. The rectangle is mapped as two points, its corners,
    // into the parent's client area, where the controls' positions are expressed.
    static RECT BoundsInParent(HWND wnd)
    {
        RECT r{};
        ::GetWindowRect(wnd, &r);
        ::MapWindowPoints(HWND_DESKTOP, ::GetParent(wnd), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

    void ExpectShownAt(int left, int top, int width, int height)
    {
        // A failed ASSERT leaves only this helper, not the test that called it; it is here to keep
        // the lines below from using a null pointer.
        ASSERT_NE(Image, nullptr);
        EXPECT_TRUE(Image->GetVisible());
        EXPECT_EQ(::GetParent(Image->Handle()), Group->Handle());
        const RECT r = BoundsInParent(Image->Handle());
        EXPECT_EQ(r.left, left);
        EXPECT_EQ(r.top, top);
        EXPECT_EQ(r.right - r.left, width);
        EXPECT_EQ(r.bottom - r.top, height);
        // The bitmap must be as large as the control, so the picture has been resampled and cut
        // beforehand and is not stretched while being painted.
        EXPECT_EQ(Image->Picture().Width(), width);
        EXPECT_EQ(Image->Picture().Height(), height);
        // One image child means that the replaced control is gone and that the load added no more
        // than its successor.
        EXPECT_EQ(ImagesIn(Group->Handle()), 1);
    }

    void ExpectQuadrantPixels()
    {
        TBitmap& bitmap = Image->Picture();
        // The bitmap's rows are expected with a zero top byte, so the mask turns the opaque red
        // 0xFFFF0000 into 0x00FF0000.
        ExpectQuadrants([&](int x, int y) { return bitmap.ScanLine(y)[x]; }, bitmap.Width(), bitmap.Height(), 0,
                        0x00FFFFFFu);
    }

    // Declared ahead of the form so that the service is destroyed after the form and the controls
    // on it.
    TCodecService Codecs;
    TForm Form;
    TGroupBox* Group = nullptr;
    // A load puts a new control in this pointer and destroys the old one, so a pointer or handle
    // copied earlier is stale after a successful load.
    TImage* Image = nullptr;
};

} // namespace

TEST_F(PictureView, PieceSizeCutsTheFittedPictureToWholePiecesAndReplacesTheControl)
{
    // The window handle is kept, not the pointer: once the control is destroyed, IsWindow can
    // still be asked about the handle.
    const HWND placed = Image->Handle();
    int columns = 0;
    int rows = 0;
    // Set on purpose, to show that a successful load resets a flag left over from an earlier
    // error.
    Err.Raised = true;
    // 705 x 500 with 7 x 7 chosen: pieces of 100 x 71; the picture fits as 666 x 500.
    LoadPictureByPieceSize(Group, 5, 20, Image, Quadrants(1600, 1200), true, 705, 500, 100, 71, 30, 30, columns,
                           rows);
    EXPECT_FALSE(Err.Raised);
    EXPECT_FALSE(::IsWindow(placed));
    // Whole pieces only: 666 / 100 gives 6 columns and 500 / 71 gives 7 rows, so the view is 6 *
    // 100 = 600 by 7 * 71 = 497.
    EXPECT_EQ(columns, 6);
    EXPECT_EQ(rows, 7);
    ExpectShownAt(5, 20, 600, 497);
    ExpectQuadrantPixels();

    // And again over the control the first load made.
    const HWND first = Image->Handle();
    LoadPictureByPieceSize(Group, 5, 20, Image, Quadrants(1000, 100), true, 700, 500, 140, 100, 30, 30, columns, rows);
    EXPECT_FALSE(::IsWindow(first));
    // 1000 x 100 fits as 700 x 70, which is less than one piece of 100 high. One row is kept all
    // the same, and the view becomes a full piece high, 700 x 100.
    EXPECT_EQ(columns, 5);
    EXPECT_EQ(rows, 1);
    ExpectShownAt(5, 20, 700, 100);
}

TEST_F(PictureView, PieceSizeShowsADecodedFileInTheFourQuadrants)
{
    TemporaryFolder folder;
    const std::string file = folder.Path() + "quadrants.png";
    SavePicture(Quadrants(160, 120), file, "image/png");
    int columns = 0;
    int rows = 0;
    // Enlarged, since the picture is smaller than the area.
    LoadPictureByPieceSize(Group, 5, 20, Image, DecodePicture(file), true, 705, 500, 100, 71, 30, 30, columns, rows);
    // 160 x 120 has the same 4:3 shape as the picture in the test before, so it is fitted to 666 x
    // 500 and cut to the same 6 x 7 pieces.
    EXPECT_EQ(columns, 6);
    EXPECT_EQ(rows, 7);
    ExpectShownAt(5, 20, 600, 497);
    ExpectQuadrantPixels();
}

TEST_F(PictureView, GridSizeCutsTheFittedPictureToEqualCells)
{
    const HWND placed = Image->Handle();
    Err.Raised = true;
    // Fitted as 313 x 234, cut down to 6 x 52 by 7 x 33.
    LoadPictureByGridSize(Group, 5, 20, Image, Quadrants(1600, 1200), true, 313, 235, 6, 7);
    EXPECT_FALSE(Err.Raised);
    EXPECT_FALSE(::IsWindow(placed));
    // The remainders are dropped: 313 / 6 is 52, leaving 1, and 234 / 7 is 33, leaving 3.
    ExpectShownAt(5, 20, 312, 231);
    ExpectQuadrantPixels();
}

TEST_F(PictureView, WithoutEnlargeASmallPictureKeepsItsSize)
{
    // The grid divides the picture evenly, 120 / 6 = 20 and 80 / 4 = 20, so nothing is cut off and
    // the full size must come out.
    LoadPictureByGridSize(Group, 5, 20, Image, Quadrants(120, 80), false, 313, 235, 6, 4);
    ExpectShownAt(5, 20, 120, 80);
    // Not resampled at all: the quadrants' edges stay sharp.
    EXPECT_EQ(Image->Picture().ScanLine(0)[59], OpaqueRed & 0xFFFFFFu);
    // The red and green quadrants meet at 120 / 2 = 60. Any resampling that blends neighbours
    // would change pixels 59 and 60 first.
    EXPECT_EQ(Image->Picture().ScanLine(0)[60], OpaqueGreen & 0xFFFFFFu);
}

TEST_F(PictureView, BadArgumentsLeaveTheControlInPlace)
{
    const TImage* placed = Image;
    const TPixels picture = Quadrants(160, 120);
    // -1 is no possible count, so finding it unchanged at the end proves that a refused call did
    // not write its results.
    int columns = -1;
    int rows = -1;
    // The refused arguments are, in turn, a piece width of 0, a negative last size, a grid of 0
    // columns and a picture without pixels. They raise invalid_argument, not TRaisedErr.
    EXPECT_THROW(
        LoadPictureByPieceSize(Group, 5, 20, Image, picture, true, 705, 500, 0, 71, 30, 30, columns, rows),
        std::invalid_argument);
    EXPECT_THROW(
        LoadPictureByPieceSize(Group, 5, 20, Image, picture, true, 705, 500, 100, 71, 30, -1, columns, rows),
        std::invalid_argument);
    EXPECT_THROW(LoadPictureByGridSize(Group, 5, 20, Image, picture, true, 313, 235, 0, 7), std::invalid_argument);
    EXPECT_THROW(LoadPictureByGridSize(Group, 5, 20, Image, TPixels{}, true, 313, 235, 6, 7), std::invalid_argument);
    // The arguments have to be checked before the old control is touched; otherwise a refused load
    // would leave the form without its image.
    EXPECT_EQ(Image, placed);
    EXPECT_TRUE(::IsWindow(Image->Handle()));
    EXPECT_EQ(columns, -1);
    EXPECT_EQ(rows, -1);
}

TEST(CodecService, StartsNestedAndWorksUntilTheLastOneGoes)
{
    TCodecService outer;
    EXPECT_NE(outer.Token(), 0u);
    {
        // The inner service ends with this block while the outer one is still alive. Encoding and
        // decoding afterwards shows that its end did not shut the codecs down for the outer one.
        TCodecService inner;
        EXPECT_NE(inner.Token(), 0u);
        EXPECT_FALSE(GetPictureExtensionsAsFilter().empty());
    }
    TemporaryFolder folder;
    SavePicture(Quadrants(8, 8), folder.Path() + "after.png", "image/png");
    EXPECT_EQ(DecodePicture(folder.Path() + "after.png").Width, 8);
}
