/*
 * Works out the size at which a picture is shown and trims it to whole cells, all in integer
 * arithmetic. The fitted size is cut either to pieces of a given size, where the counts follow
 * from it, or to a given grid, where the cell size follows.
 */
#include "pictures/PictureFitting.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

void FitPictureSize(int width, int height, int maxWidth, int maxHeight, bool enlarge, int& outWidth, int& outHeight)
{
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("The picture to fit has no width or no height.");
    int64_t fittedWidth = enlarge ? maxWidth : std::min(width, maxWidth);
    // For example, 400 x 300 in a box of 200 x 100: width 200 gives height 200 * 300 / 400 = 150,
    // which is over 100, so the height becomes 100 and the width 400 * 100 / 300 = 133.
    int64_t fittedHeight = fittedWidth * height / width;
    if (fittedHeight > maxHeight) {
        fittedHeight = enlarge ? maxHeight : std::min(height, maxHeight);
        fittedWidth = static_cast<int64_t>(width) * fittedHeight / height;
    }
    // Both now lie within the box or the picture, so they fit an int again.
    outWidth = static_cast<int>(fittedWidth);
    outHeight = static_cast<int>(fittedHeight);
}

namespace {

int PiecesIn(int length, int pieceLength, int maxCount)
{
    // A length shorter than one piece still counts as 1, so the view can exceed the fitted size:
    // length 30 with pieces of 50 gives a view of 50. std::clamp needs maxCount to be at least 1,
    // which CutToPieceSize checks first.
    return std::clamp(length / pieceLength, 1, maxCount);
}

} // namespace

TPictureCut CutToPieceSize(int fittedWidth, int fittedHeight, int pieceWidth, int pieceHeight, int maxColumns,
                           int maxRows)
{
    if (pieceWidth <= 0 || pieceHeight <= 0)
        throw std::invalid_argument("The piece size is not positive.");
    if (maxColumns <= 0 || maxRows <= 0)
        throw std::invalid_argument("The largest column or row count is not positive.");
    TPictureCut cut;
    cut.Columns = PiecesIn(fittedWidth, pieceWidth, maxColumns);
    cut.Rows = PiecesIn(fittedHeight, pieceHeight, maxRows);
    const int64_t width = static_cast<int64_t>(cut.Columns) * pieceWidth;
    const int64_t height = static_cast<int64_t>(cut.Rows) * pieceHeight;
    if (width > INT32_MAX || height > INT32_MAX)
        throw std::invalid_argument("The pieces make a view too large.");
    cut.Width = static_cast<int>(width);
    cut.Height = static_cast<int>(height);
    return cut;
}

TPictureCut CutToGridSize(int fittedWidth, int fittedHeight, int columns, int rows)
{
    if (columns <= 0 || rows <= 0)
        throw std::invalid_argument("The column or row count is not positive.");
    TPictureCut cut;
    cut.Columns = columns;
    cut.Rows = rows;
    // A fitted width of 203 in 5 columns gives cells of 40 and a view of 200.
    cut.Width = columns * (fittedWidth / columns);
    cut.Height = rows * (fittedHeight / rows);
    return cut;
}
