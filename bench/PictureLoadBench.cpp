// The picture load of the default layout, from a 12-megapixel JPEG: our load
// (one decode, both views resampled by the program, the backup copy) against
// GDI+ decoding the file and drawing it into the puzzle view with its
// high-quality bicubic filter, in the same run. Prints times, their ratio and
// the working set.
#include "BenchTiming.h"
#include "gui/ExtCtrls.h"
#include "gui/Form.h"
#include "gui/Graphics.h"
#include "gui/StdCtrls.h"
#include "support/PictureFiles.h"
#include "support/Processes.h"
#include "units/Error.h"
#include "units/GdiplusHandles.h"
#include "units/MyGDIPlus.h"
#include "units/Program.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

const int PictureWidth = 4000;
const int PictureHeight = 3000;
const int Rounds = 7;

// The puzzle and original areas of the default window, less their margins.
const int PuzzleAreaWidth = 608;
const int PuzzleAreaHeight = 650;
const int OriginalAreaWidth = 323;
const int OriginalAreaHeight = 300;
const int ChosenCount = 7;

const char MakeSwitch[] = "--make-picture";

// Fine stripes, rings and noise over smooth colour: detail everywhere, as in
// a photograph, so the decoder has real work.
TPixels DetailedPattern()
{
    TPixels picture;
    picture.Width = PictureWidth;
    picture.Height = PictureHeight;
    picture.Argb.resize(static_cast<size_t>(PictureWidth) * PictureHeight);
    uint32_t noise = 2463534242u;
    for (int y = 0; y < PictureHeight; ++y)
        for (int x = 0; x < PictureWidth; ++x) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            const double dx = x - PictureWidth / 2.0;
            const double dy = y - PictureHeight / 2.0;
            const double ring = std::sin(std::sqrt(dx * dx + dy * dy) * 0.35);
            const int stripes = ((x / 3 + y / 5) % 2) * 40;
            const auto grain = static_cast<int>(noise & 31);
            const auto red = static_cast<uint32_t>(std::clamp(x * 160 / PictureWidth + stripes + grain, 0, 255));
            const auto green = static_cast<uint32_t>(std::clamp(static_cast<int>(110 + 90 * ring) + grain, 0, 255));
            const auto blue = static_cast<uint32_t>(std::clamp(y * 200 / PictureHeight + 40 - stripes, 0, 255));
            picture.Argb[static_cast<size_t>(y) * PictureWidth + static_cast<size_t>(x)] =
                0xFF000000u | (red << 16) | (green << 8) | blue;
        }
    return picture;
}

std::string ProgramFile()
{
    char name[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, name, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        throw std::runtime_error("The benchmark cannot find its own file.");
    return name;
}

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
        const TPixels picture = DecodePicture(file);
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

// In a process of its own, so that its memory does not count in the load's peak.
void MakePicture(const std::string& file)
{
    ChildProcess maker(ProgramFile(), std::string(MakeSwitch) + " \"" + file + "\"");
    const DWORD code = maker.WaitForExit(300000);
    if (code != 0)
        throw std::runtime_error("The test picture could not be made (exit code " + std::to_string(code) + ").");
}

int Run()
{
    TCodecService codecs;
    TemporaryFolder folder;
    const std::string file = folder.Path() + "large.jpg";
    MakePicture(file);

    TViews views;
    // The first load alone, for its memory.
    const TViews::TTimes first = views.Load(file);
    const PROCESS_MEMORY_COUNTERS loaded = MemoryCounters();

    std::vector<double> ours;
    std::vector<double> decodes;
    std::vector<double> puzzles;
    std::vector<double> originals;
    std::vector<double> baselines;
    std::vector<double> baselineDecodes;
    std::vector<double> baselineDraws;
    for (int round = 0; round < Rounds; ++round) {
        const TViews::TTimes times = views.Load(file);
        ours.push_back(times.Total());
        decodes.push_back(times.Decode);
        puzzles.push_back(times.Puzzle + times.Backup);
        originals.push_back(times.Original);
        const TBaselineTimes baseline = GdiplusLoad(file, views.PuzzleWidth(), views.PuzzleHeight());
        baselines.push_back(baseline.Total());
        baselineDecodes.push_back(baseline.Decode);
        baselineDraws.push_back(baseline.Draw);
    }

    const double our = Median(ours);
    const double baseline = Median(baselines);
    std::printf("Picture load of a %d x %d JPEG, median of %d rounds (first load %.0f ms):\n", PictureWidth,
                PictureHeight, Rounds, first.Total());
    std::printf("  our load:  %7.1f ms  (decode %.1f, puzzle view %d x %d with backup %.1f, original view %d x %d "
                "%.1f)\n",
                our, Median(decodes), views.PuzzleWidth(), views.PuzzleHeight(), Median(puzzles),
                views.OriginalWidth(), views.OriginalHeight(), Median(originals));
    std::printf("  baseline:  %7.1f ms  (GDI+ decode %.1f, high-quality bicubic draw into %d x %d %.1f)\n", baseline,
                Median(baselineDecodes), views.PuzzleWidth(), views.PuzzleHeight(), Median(baselineDraws));
    std::printf("  ratio:     %7.2f     (aim: 0.75 or less)\n", our / baseline);
    std::printf("  peak working set of the load:                     %6.1f MB\n",
                Megabytes(loaded.PeakWorkingSetSize));
    std::printf("  working set once loaded, decoded picture released: %6.1f MB (aim: about 60 MB or less)\n",
                Megabytes(loaded.WorkingSetSize));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const TProgram program;
    try {
        if (argc == 3 && std::strcmp(argv[1], MakeSwitch) == 0) {
            TCodecService codecs;
            SavePicture(DetailedPattern(), argv[2], "image/jpeg");
            return 0;
        }
        return Run();
    } catch (const TRaisedErr&) {
        std::fprintf(stderr, "%s: %s %s\n", Err.RaisedAt.Function.c_str(), Err.Description.c_str(),
                     Err.Parameter1.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return 1;
}
