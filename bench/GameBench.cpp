// The game's own speed: one move from the drop to both cells painted (of
// plain pieces, and of mirrored and turned ones), a Randomize with its full
// redraw on a 30 x 30 board, and saving and loading a 30 x 30 game. Each
// figure is printed beside a baseline measured in the same run, as a ratio,
// since these machines are noisy. (The start-up is the program benchmark's.)
#include "BenchTiming.h"
#include "game/window/TessarineForm.h"
#include "gui/Application.h"
#include "gui/GdiHandles.h"
#include "support/PictureFiles.h"
#include "support/Processes.h"
#include "support/TessarineFormPeer.h"
#include "system/Program.h"
#include "system/StoredTextList.h"

#include <windows.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::string WritePatternPicture(const std::string& folder, const char* name, int width, int height)
{
    const std::string path = folder + name;
    WriteBmpFile(path, width, height, &PatternColor);
    return path;
}

// The part of a window its last drawing left to be painted, as rectangles.
std::vector<RECT> InvalidRectangles(HWND wnd)
{
    std::vector<RECT> rectangles;
    const UniqueRegion region(::CreateRectRgn(0, 0, 0, 0));
    if (::GetUpdateRgn(wnd, region.Get(), FALSE) != NULLREGION) {
        const DWORD size = ::GetRegionData(region.Get(), 0, nullptr);
        std::vector<char> buffer(size);
        auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
        if (::GetRegionData(region.Get(), size, data)) {
            const RECT* rects = reinterpret_cast<const RECT*>(data->Buffer);
            rectangles.assign(rects, rects + data->rdh.nCount);
        }
    }
    return rectangles;
}

// The baseline of the drawing figures: one copy of the whole fitted picture to the puzzle view's window.
double FullViewCopy(const TTessarineFormPeer& form)
{
    TPaintBox* view = form.PuzzlePictureImage();
    const TCanvas& picture = form.BackupPictureImage()->Canvas();
    return MedianMilliseconds(50, [view, &picture] {
        const WindowDc dc(view->Handle());
        ::BitBlt(dc.Get(), 0, 0, view->GetWidth(), view->GetHeight(), picture.Handle(), 0, 0, SRCCOPY);
        ::GdiFlush();
    });
}

// A shuffled game is a modified one: saved as it is, it asks no question before the next.
void MarkSaved(const TTessarineFormPeer& form)
{
    form.Show(form.Table().GameSaved(form.Table().LastGameTitle()));
}

// kind: what the figure is of; turned: whether the two pieces moved are
// mirrored and turned a quarter, which the game must allow.
void BenchMove(const TTessarineFormPeer& form, const char* kind, bool turned)
{
    TPaintBox* view = form.PuzzlePictureImage();
    // Cells (0, 0) and (3, 2) hold the pieces of (5, 4) and (6, 4), and those
    // theirs: each drop of one on the other is a wrong move that trades them,
    // as a player's moves do, and none solves the puzzle.
    auto trade = [&] { form.DropPiece({3, 2}, {0, 0}); };
    TBoard board = form.Form.Game().Board();
    board.SwapPieces(0, 0, 5, 4);
    board.SwapPieces(3, 2, 6, 4);
    if (turned)
        for (TPiece* piece : {&board.Pieces[0][0], &board.Pieces[3][2]}) {
            piece->FlipHorizontal = 1;
            piece->Turn = 1;
        }
    form.Show(form.Table().RestoreBoard(board, 0, 0));
    trade();
    ::UpdateWindow(view->Handle());
    trade();
    const std::vector<RECT> invalid = InvalidRectangles(view->Handle());
    ::UpdateWindow(view->Handle());

    std::vector<double> times;
    for (int round = 0; round < 200; ++round) {
        const LARGE_INTEGER start = Now();
        trade();
        ::UpdateWindow(view->Handle());
        ::GdiFlush();
        times.push_back(Milliseconds(start, Now()));
    }
    const double move = Median(times);
    const double baseline = FullViewCopy(form);
    std::printf("one move%s, drop to both cells painted: %.3f ms (aim: under 1 ms); baseline, one copy of the "
                "whole %dx%d view: %.3f ms; ratio %.2f\n",
                kind, move, view->GetWidth(), view->GetHeight(), baseline, move / baseline);
    std::printf("one move leaves %zu rectangles to paint:", invalid.size());
    for (const RECT& r : invalid)
        std::printf(" (%ld,%ld)-(%ld,%ld)", r.left, r.top, r.right, r.bottom);
    const int32_t width = form.PieceWidth();
    const int32_t height = form.PieceHeight();
    std::printf("; the two cells are (0,0)-(%d,%d) and (%d,%d)-(%d,%d) of the %dx%d view\n", width, height,
                3 * width, 2 * height, 4 * width, 3 * height, view->GetWidth(), view->GetHeight());
}

void BenchRandomize(const TTessarineFormPeer& form)
{
    const double randomize = MedianMilliseconds(30, [&] {
        MarkSaved(form);
        form.Form.RandomizeMenuClick(nullptr);
        ::UpdateWindow(form.PuzzlePictureImage()->Handle());
        ::UpdateWindow(form.OriginalPictureImage()->Handle());
        ::GdiFlush();
    });
    TPaintBox* view = form.PuzzlePictureImage();
    const double baseline = FullViewCopy(form);
    std::printf("Randomize of %d x %d pieces with its full redraw: %.3f ms (aim: under 30 ms); baseline, one "
                "copy of the whole %dx%d view: %.3f ms; ratio %.2f\n",
                form.Form.Game().ResultedColumns(), form.Form.Game().ResultedRows(), randomize, view->GetWidth(), view->GetHeight(),
                baseline, randomize / baseline);
}

// The baseline of the game file figures: the same bytes written and read back
// as a whole, without the store.
double PlainWrite(const std::string& path, const std::string& bytes)
{
    return MedianMilliseconds(30, [&] {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
            throw std::runtime_error("Cannot write " + path);
        std::fclose(file);
    });
}

double PlainRead(const std::string& path)
{
    return MedianMilliseconds(30, [&] {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (!file)
            throw std::runtime_error("Cannot read " + path);
        char buffer[65536];
        while (std::fread(buffer, 1, sizeof buffer, file) == sizeof buffer) {
        }
        std::fclose(file);
    });
}

void BenchGameFile(const TTessarineFormPeer& form, const std::string& folder)
{
    // A shuffled 30 x 30 board with mirrored pieces: 3 600 map keys.
    form.Show(form.Table().SetAllowFlip(true));
    MarkSaved(form);
    form.Form.RandomizeMenuClick(nullptr);
    const std::string path = folder + "thirty.tsg";
    TStoredTextList& games = form.GameList();
    // Read as a load reads it, into a game aside; the picture is not the figure's.
    games.OnRead = [&form](TStoredTextList& list) { (void)form.Form.ReadGame(list); };
    const double save = MedianMilliseconds(30, [&] {
        if (!games.SaveAs(path, false))
            throw std::runtime_error("The game could not be saved to " + path);
    });
    const double load = MedianMilliseconds(30, [&] {
        if (!games.LoadFrom(path))
            throw std::runtime_error("The game could not be loaded from " + path);
    });
    const std::string bytes = games.Content()->GetText();
    const std::string plain = folder + "plain.tsg";
    const double write = PlainWrite(plain, bytes);
    const double read = PlainRead(plain);
    std::printf("saving a 30 x 30 game (%zu bytes): %.3f ms (aim: under 20 ms); baseline, writing the same bytes: "
                "%.3f ms; ratio %.2f\n",
                bytes.size(), save, write, save / write);
    std::printf("loading it: %.3f ms (aim: under 20 ms); baseline, reading the same bytes: %.3f ms; ratio %.2f\n",
                load, read, load / read);
}

} // namespace

int main()
{
    const TProgram program;
    try {
        TemporaryFolder folder;
        Application().Initialize();
        {
            auto form = std::make_unique<TTessarineForm>();
            form->ArrangeWindowIn(RECT{0, 0, 1024, 738});
            form->Show();
            form->LoadGameFromPicture(WritePatternPicture(folder.Path(), "seven.bmp", 1200, 900));
            const TTessarineFormPeer peer(*form);
            BenchMove(peer, "", false);

            // No question about the game the move left unsaved.
            MarkSaved(peer);
            // The same moves with pieces mirrored and turned, in square cells.
            peer.Show(peer.Table().SetTurnBack(true));
            peer.Show(peer.Table().SetAllowTurning(true));
            form->LoadGameFromPicture(WritePatternPicture(folder.Path(), "turned.bmp", 1200, 900));
            if (peer.Form.Game().Rules().Turning != TTurning::Quarter)
                throw std::runtime_error("The picture was not cut for quarter turns.");
            BenchMove(peer, " of mirrored and turned pieces", true);
            MarkSaved(peer);
            peer.Show(peer.Table().SetTurnBack(false));
            peer.Show(peer.Table().SetAllowTurning(false));
            peer.ColumnsCountComboBox()->SetItemIndex(30 - 5);
            peer.RowsCountComboBox()->SetItemIndex(30 - 5);
            // Square: it is cut into the whole 30 x 30.
            form->LoadGameFromPicture(WritePatternPicture(folder.Path(), "thirty.bmp", 1000, 1000));
            BenchRandomize(peer);
            BenchGameFile(peer, folder.Path());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "The benchmark failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
