#include "game/core/BoardCut.h"

#include "pictures/PictureFitting.h"
#include "system/Error.h"

#include <algorithm>
#include <stdexcept>

namespace {

// The most columns and rows a picture is cut into.
const int32_t MaxCut = MaxGridCount;

int32_t Clamped(int32_t value, int32_t cells)
{
    return cells > 0 ? std::clamp<int32_t>(value, 0, cells - 1) : 0;
}

// The cell of a coordinate along one side of the view.
int32_t CellAlong(int32_t coordinate, int32_t cellSize, int32_t cells)
{
    return Clamped(cellSize > 0 ? coordinate / cellSize : 0, cells);
}

struct TFitted {
    int Width = 0;
    int Height = 0;
};

TFitted Fitted(int32_t pictureWidth, int32_t pictureHeight, const TViewArea& area)
{
    TFitted fitted;
    FitPictureSize(pictureWidth, pictureHeight, area.Width, area.Height, true, fitted.Width, fitted.Height);
    return fitted;
}

TViewCut ViewCutOf(const TPictureCut& cut)
{
    return TViewCut{cut.Columns, cut.Rows, cut.Columns > 0 ? cut.Width / cut.Columns : 0,
                    cut.Rows > 0 ? cut.Height / cut.Rows : 0};
}

} // namespace

TViewRect TViewCut::CellRect(TCell cell) const
{
    const int32_t left = cell.Column * CellWidth;
    const int32_t top = cell.Row * CellHeight;
    return TViewRect{left, top, left + CellWidth, top + CellHeight};
}

TCell TViewCut::CellAt(int32_t x, int32_t y) const
{
    return TCell{CellAlong(x, CellWidth, Columns), CellAlong(y, CellHeight, Rows)};
}

std::optional<std::pair<TCell, TCell>> TViewCut::CellsIn(const TViewRect& area) const
{
    const TViewRect clipped{std::max(area.Left, 0), std::max(area.Top, 0), std::min(area.Right, Width()),
                            std::min(area.Bottom, Height())};
    if (clipped.Right <= clipped.Left || clipped.Bottom <= clipped.Top || CellWidth <= 0 || CellHeight <= 0)
        return std::nullopt;
    return std::pair{TCell{clipped.Left / CellWidth, clipped.Top / CellHeight},
                     TCell{(clipped.Right - 1) / CellWidth, (clipped.Bottom - 1) / CellHeight}};
}

TBoardCut CutBoard(int32_t pictureWidth, int32_t pictureHeight, const TViewAreas& areas, TGridSize chosen,
                   bool keepProportions, std::optional<TGridSize> kept, bool squarePieces)
{
    TPieceSize piece = PieceSizeFor(areas.Puzzle, chosen.Columns, chosen.Rows);
    const TFitted puzzle = Fitted(pictureWidth, pictureHeight, areas.Puzzle);
    TBoardCut cut;
    if (squarePieces && kept) {
        // A board whose pieces turn by quarters keeps square cells, as large as the fitted picture allows.
        const int32_t side = std::min(puzzle.Width / kept->Columns, puzzle.Height / kept->Rows);
        if (side < 1)
            RaiseError("TTessarineForm::LoadPicture", "The picture is too small for the game's grid.");
        cut.Puzzle = TViewCut{kept->Columns, kept->Rows, side, side};
    } else {
        if (squarePieces)
            piece.Width = piece.Height = std::min(piece.Width, piece.Height);
        std::optional<TPictureCut> byPieces;
        // Too many cells for the area: no piece size, so only the grid can cut a game's own board.
        const bool pieced = piece.Width > 0 && piece.Height > 0;
        if ((!keepProportions || squarePieces) && (pieced || !kept)) {
            byPieces = CutToPieceSize(puzzle.Width, puzzle.Height, piece.Width, piece.Height, MaxCut, MaxCut);
            // A game's own board is cut so only where every piece stays in its cell.
            if (kept && (byPieces->Columns != kept->Columns || byPieces->Rows != kept->Rows))
                byPieces.reset();
        }
        if (byPieces) {
            cut.Puzzle = ViewCutOf(*byPieces);
            // The pieces keep the chosen size: a picture of another shape than the view gets fewer of them.
            const std::string board = std::to_string(cut.Columns()) + " x " + std::to_string(cut.Rows());
            if (!kept && cut.Rows() < chosen.Rows)
                cut.Note = "Cut into " + board + ": the picture is wide.";
            else if (!kept && cut.Columns() < chosen.Columns)
                cut.Note = "Cut into " + board + ": the picture is tall.";
        } else {
            // The counts are met exactly and the pieces take the picture's proportions.
            const TGridSize grid = kept ? *kept : chosen;
            const TPictureCut byGrid = CutToGridSize(puzzle.Width, puzzle.Height, grid.Columns, grid.Rows);
            if (byGrid.Width < grid.Columns || byGrid.Height < grid.Rows)
                RaiseError("TTessarineForm::LoadPicture", "The picture is too small for the game's grid.");
            cut.Puzzle = ViewCutOf(byGrid);
        }
    }
    const TFitted original = Fitted(pictureWidth, pictureHeight, areas.Original);
    cut.Original = ViewCutOf(CutToGridSize(original.Width, original.Height, cut.Columns(), cut.Rows()));
    return cut;
}
