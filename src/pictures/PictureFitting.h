#pragma once

// Keeps the proportions of a width x height picture inside a maxWidth x
// maxHeight box: the width is fitted first, the height only when the fitted
// height does not fit. Without enlarge a picture never grows. Products are
// taken before the truncating divisions, in 64 bits.
// std::invalid_argument for a picture width or height of 0 or less.
void FitPictureSize(int width, int height, int maxWidth, int maxHeight, bool enlarge, int& outWidth, int& outHeight);

// A fitted picture cut into whole cells: how many, and the size of the view
// that holds exactly them.
struct TPictureCut {
    int Columns = 0;
    int Rows = 0;
    int Width = 0;
    int Height = 0;
};

// As many pieces of the given size as the fitted size holds, at least 1 and
// at most the maximum counts in each direction; the view is that many whole
// pieces. std::invalid_argument for a piece size or maximum count of 0 or less.
TPictureCut CutToPieceSize(int fittedWidth, int fittedHeight, int pieceWidth, int pieceHeight, int maxColumns,
                           int maxRows);

// The fitted size cut down to a multiple of the grid, so the view divides into
// equal cells (it may become 0 where the fitted size is smaller than the grid).
// std::invalid_argument for a count of 0 or less.
TPictureCut CutToGridSize(int fittedWidth, int fittedHeight, int columns, int rows);
