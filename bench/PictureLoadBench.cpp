// The picture load of the default layout: our load (one decode for the larger
// view, both views resampled by the program, the backup copy) against GDI+
// decoding the file and drawing it into the puzzle view with its high-quality
// bicubic filter, in the same run, for JPEGs (12 and 48 megapixels, baseline
// and progressive), PNGs (12 megapixels at two levels, with alpha, of a
// palette; 48 megapixels), a lossless WebP, a BMP, a GIF and a TIFF. Prints
// times, their ratio and the working sets; each photo is loaded in a process
// of its own, so that each peak is its own.
#include "BenchPictures.h"
#include "BenchTiming.h"
#include "gui/ExtCtrls.h"
#include "gui/Form.h"
#include "gui/Graphics.h"
#include "gui/StdCtrls.h"
#include "support/PictureFiles.h"
#include "support/Processes.h"
#include "system/Error.h"
#include "pictures/GdiplusHandles.h"
#include "pictures/MyGDIPlus.h"
#include "system/Program.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

// The puzzle and original areas of the default window, less their margins.
const int PuzzleAreaWidth = 608;
const int PuzzleAreaHeight = 650;
const int OriginalAreaWidth = 323;
const int OriginalAreaHeight = 300;
const int ChosenCount = 7;

const char MeasureSwitch[] = "--measure";
const char BaselineMemorySwitch[] = "--baseline-memory";

double Megabytes(SIZE_T bytes)
{
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

PROCESS_MEMORY_COUNTERS MemoryCounters()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters))
        throw std::runtime_error("No memory counters of the process.");
    return counters;
}

std::string ProgramFile()
{
    char name[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, name, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        throw std::runtime_error("The benchmark cannot find its own file.");
    return name;
}

// The views as the game window holds them.
class TViews {
public:
    TViews()
    {
        Form.SetClientSize(1000, 720);
        PuzzleGroup = Form.Add<TGroupBox>(0, 0, PuzzleAreaWidth + 10, PuzzleAreaHeight + 25, "Puzzle picture");
        OriginalGroup =
            Form.Add<TGroupBox>(630, 0, OriginalAreaWidth + 10, OriginalAreaHeight + 25, "Original picture");
        PuzzleImage = PuzzleGroup->Add<TImage>(5, 20, 10, 10);
        OriginalImage = OriginalGroup->Add<TImage>(5, 20, 10, 10);
        Form.Show();
    }

    struct TTimes {
        double Decode = 0;
        double Puzzle = 0;
        double Backup = 0;
        double Original = 0;
        double Total() const { return Decode + Puzzle + Backup + Original; }
    };

    TTimes Load(const std::string& file)
    {
        TTimes times;
        const LARGE_INTEGER start = Now();
        TPixels picture = DecodePicture(file, {std::max(PuzzleAreaWidth, OriginalAreaWidth),
                                               std::max(PuzzleAreaHeight, OriginalAreaHeight)});
        const LARGE_INTEGER decoded = Now();
        int columns = 0;
        int rows = 0;
        LoadPictureByPieceSize(PuzzleGroup, 5, 20, PuzzleImage, picture, true, PuzzleAreaWidth, PuzzleAreaHeight,
                               PuzzleAreaWidth / ChosenCount, PuzzleAreaHeight / ChosenCount, 30, 30, columns, rows);
        const LARGE_INTEGER puzzle = Now();
        Backup = std::make_unique<TBitmap>(PuzzleImage->Picture().Width(), PuzzleImage->Picture().Height());
        Backup->Canvas().Draw(0, 0, PuzzleImage->Picture());
        const LARGE_INTEGER backup = Now();
        LoadPictureByGridSize(OriginalGroup, 5, 20, OriginalImage, picture, true, OriginalAreaWidth,
                              OriginalAreaHeight, columns, rows);
        const LARGE_INTEGER original = Now();
        DecodedWidth = picture.Width;
        DecodedHeight = picture.Height;
        times.Decode = Milliseconds(start, decoded);
        times.Puzzle = Milliseconds(decoded, puzzle);
        times.Backup = Milliseconds(puzzle, backup);
        times.Original = Milliseconds(backup, original);
        return times;
    }

    int PuzzleWidth() const { return PuzzleImage->Picture().Width(); }
    int PuzzleHeight() const { return PuzzleImage->Picture().Height(); }
    int OriginalWidth() const { return OriginalImage->Picture().Width(); }
    int OriginalHeight() const { return OriginalImage->Picture().Height(); }
    int DecodedWidth = 0;
    int DecodedHeight = 0;

private:
    TForm Form;
    TGroupBox* PuzzleGroup = nullptr;
    TGroupBox* OriginalGroup = nullptr;
    TImage* PuzzleImage = nullptr;
    TImage* OriginalImage = nullptr;
    std::unique_ptr<TBitmap> Backup;
};

// What GDI+ alone would do for the puzzle view: decode, then draw with its
// high-quality bicubic filter.
struct TBaselineTimes {
    double Decode = 0;
    double Draw = 0;
    double Total() const { return Decode + Draw; }
};

TBaselineTimes GdiplusLoad(const std::string& file, int width, int height)
{
    TBaselineTimes times;
    const LARGE_INTEGER start = Now();
    const std::wstring wide(file.begin(), file.end()); // the temporary path is ASCII
    UniqueGdiplusImage image;
    if (GdipLoadImageFromFile(wide.c_str(), image.Put()) != Ok)
        throw std::runtime_error("GDI+ cannot load " + file + ".");
    const LARGE_INTEGER decoded = Now();
    TBitmap target(width, height);
    UniqueGdiplusGraphics graphics;
    if (GdipCreateFromHDC(target.Canvas().Handle(), graphics.Put()) != Ok)
        throw std::runtime_error("GDI+ cannot draw on a bitmap.");
    GdipSetInterpolationMode(graphics.Get(), InterpolationModeHighQualityBicubic);
    if (GdipDrawImageRectI(graphics.Get(), image.Get(), 0, 0, width, height) != Ok)
        throw std::runtime_error("GDI+ cannot draw the picture.");
    GdipFlush(graphics.Get(), FlushIntentionSync);
    target.ScanLine(0); // waits for the drawing to be done
    times.Decode = Milliseconds(start, decoded);
    times.Draw = Milliseconds(decoded, Now());
    return times;
}

// In the process of its own: the first load for its memory, two more for
// what stays, then rounds of our load and the baseline in turn.
int Measure(const std::string& file, const std::string& baselineFile, int rounds, const std::string& report)
{
    TCodecService codecs;
    TViews views;
    const SIZE_T before = MemoryCounters().WorkingSetSize;
    const TViews::TTimes first = views.Load(file);
    const PROCESS_MEMORY_COUNTERS loaded = MemoryCounters();
    views.Load(file);
    views.Load(file);
    const SIZE_T thrice = MemoryCounters().WorkingSetSize;

    std::vector<double> ours, decodes, puzzles, originals, baselines, baselineDecodes, baselineDraws;
    for (int round = 0; round < rounds; ++round) {
        const TViews::TTimes times = views.Load(file);
        ours.push_back(times.Total());
        decodes.push_back(times.Decode);
        puzzles.push_back(times.Puzzle + times.Backup);
        originals.push_back(times.Original);
        const TBaselineTimes baseline = GdiplusLoad(baselineFile, views.PuzzleWidth(), views.PuzzleHeight());
        baselines.push_back(baseline.Total());
        baselineDecodes.push_back(baseline.Decode);
        baselineDraws.push_back(baseline.Draw);
    }
    const double our = Median(ours);
    const double baseline = Median(baselines);
    char text[2048];
    std::snprintf(text, sizeof text,
                  "  our load:  %7.1f ms  (first %.0f; decode %.1f into %d x %d, puzzle view %d x %d with backup %.1f, "
                  "original view %d x %d %.1f)\n"
                  "  baseline:  %7.1f ms  (GDI+ decode %.1f, high-quality bicubic draw into %d x %d %.1f)\n"
                  "  ratio:     %7.2f\n"
                  "  working set: %.1f MB before, peak of the first load %.1f MB (%.1f above the start; aim 60 or "
                  "less), after it %.1f MB, after three loads %.1f MB\n",
                  our, first.Total(), Median(decodes), views.DecodedWidth, views.DecodedHeight, views.PuzzleWidth(),
                  views.PuzzleHeight(), Median(puzzles), views.OriginalWidth(), views.OriginalHeight(),
                  Median(originals), baseline, Median(baselineDecodes), views.PuzzleWidth(), views.PuzzleHeight(),
                  Median(baselineDraws), our / baseline, Megabytes(before), Megabytes(loaded.PeakWorkingSetSize),
                  Megabytes(loaded.PeakWorkingSetSize) - Megabytes(before), Megabytes(loaded.WorkingSetSize),
                  Megabytes(thrice));
    std::ofstream(report) << text;
    return 0;
}

int BaselineMemory(const std::string& file, const std::string& report)
{
    TCodecService codecs;
    const SIZE_T before = MemoryCounters().WorkingSetSize;
    GdiplusLoad(file, 602, 451);
    char text[256];
    std::snprintf(text, sizeof text, "  baseline's working set: %.1f MB before, peak %.1f MB\n", Megabytes(before),
                  Megabytes(MemoryCounters().PeakWorkingSetSize));
    std::ofstream(report) << text;
    return 0;
}

// Runs this program with the switch on the file (and the baseline's file);
// what it reports is printed.
void RunAside(const char* switchText, const std::string& file, const std::string& baselineFile, int rounds,
              const std::string& report)
{
    // A child that fails before it writes leaves no report of an earlier one to be printed.
    std::remove(report.c_str());
    ChildProcess child(ProgramFile(), std::string(switchText) + " \"" + file + "\" \"" + baselineFile + "\" " +
                                          std::to_string(rounds) + " \"" + report + "\"");
    const DWORD code = child.WaitForExit(900000);
    std::ifstream in(report);
    std::stringstream text;
    text << in.rdbuf();
    std::fputs(text.str().c_str(), stdout);
    if (code != 0)
        throw std::runtime_error("Measuring " + file + " failed (exit code " + std::to_string(code) + ").");
}

struct TCase {
    const char* Name;
    int Megapixels;
    const char* Kind; // as MakeBenchPicture takes it
    const char* Extension;
    int Rounds;
    const char* Aim;
    // For a format GDI+ does not read: the kind of the same photo that the baseline loads.
    const char* BaselineKind = nullptr;
};

// Every case, or those whose name holds the text given.
int Run(const std::string& only)
{
    TemporaryFolder folder;
    const TCase cases[] = {
        {"12-megapixel JPEG", 12, "image/jpeg", ".jpg", 7, "0.25 or less"},
        {"48-megapixel JPEG", 48, "image/jpeg", ".jpg", 3, "0.25 or less"},
        {"12-megapixel progressive JPEG", 12, "jpeg-progressive", ".jpg", 5, "0.35 or less"},
        {"12-megapixel PNG (GDI+'s encoder)", 12, "image/png", ".png", 5, "0.45 or less"},
        {"12-megapixel PNG (zlib's default level, each row's best filter)", 12, "png", ".png", 5, "0.45 or less"},
        {"12-megapixel PNG (level 9, Paeth filters)", 12, "png-9", ".png", 5, "0.5 or less"},
        {"12-megapixel PNG with alpha", 12, "png-rgba", ".png", 5, "0.5 or less"},
        {"48-megapixel PNG (GDI+'s encoder)", 48, "image/png", ".png", 3, "0.65 or less"},
        {"12-megapixel palette PNG", 12, "png-palette", ".png", 5, "none set"},
        {"12-megapixel lossless WebP (baseline: the same photo as a PNG)", 12, "webp-lossless", ".webp", 3, "none set",
         "image/png"},
        {"12-megapixel BMP", 12, "image/bmp", ".bmp", 5, "0.3 or less"},
        {"12-megapixel GIF", 12, "image/gif", ".gif", 3, "none set"},
        {"12-megapixel TIFF", 12, "image/tiff", ".tif", 3, "none set"},
    };
    int number = 0;
    int status = 0;
    for (const TCase& c : cases) {
        if (std::string(c.Name).find(only) == std::string::npos) {
            ++number;
            continue;
        }
        try {
            const std::string file = folder.Path() + "photo-" + std::to_string(++number) + c.Extension;
            MakePictureAside(file, c.Megapixels, c.Kind);
            std::string baselineFile = file;
            if (c.BaselineKind) {
                baselineFile = folder.Path() + "baseline-" + std::to_string(number) + ".png";
                MakePictureAside(baselineFile, c.Megapixels, c.BaselineKind);
            }
            std::printf("Picture load of a %s (%d x %d), median of %d rounds; ratio aim %s:\n", c.Name,
                        PhotoWidth(c.Megapixels), PhotoHeight(c.Megapixels), c.Rounds, c.Aim);
            RunAside(MeasureSwitch, file, baselineFile, c.Rounds, folder.Path() + "report.txt");
            RunAside(BaselineMemorySwitch, baselineFile, baselineFile, 1, folder.Path() + "report.txt");
        } catch (const std::exception& e) {
            // One case that cannot be measured leaves the others to be.
            std::printf("  not measured: %s\n", e.what());
            status = 1;
        }
        std::fflush(stdout);
    }
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    const TProgram program;
    try {
        if (argc == 5 && std::strcmp(argv[1], MakeSwitch) == 0)
            return MakeBenchPicture(argv[2], std::stoi(argv[3]), argv[4]);
        if (argc == 6 && std::strcmp(argv[1], MeasureSwitch) == 0)
            return Measure(argv[2], argv[3], std::stoi(argv[4]), argv[5]);
        if (argc == 6 && std::strcmp(argv[1], BaselineMemorySwitch) == 0)
            return BaselineMemory(argv[3], argv[5]);
        return Run(argc == 2 ? argv[1] : "");
    } catch (const TRaisedErr&) {
        std::fprintf(stderr, "%s: %s %s\n", Err.RaisedAt.Function.c_str(), Err.Description.c_str(),
                     Err.Parameter1.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return 1;
}
