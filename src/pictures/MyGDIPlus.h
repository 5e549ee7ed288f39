#pragma once

#include "pictures/PictureDecoders.h"
#include "pictures/Resample.h"
#include "system/Error.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

class TBitmap;
class TImage;
class TWinControl;

// GDI+ for the life of the object. Objects may nest: each start has its own
// token, and GDI+ stays up until the last one goes.
class TCodecService {
public:
    // Raises an error (Err, TRaisedErr) when GDI+ does not start.
    TCodecService();
    ~TCodecService();
    TCodecService(const TCodecService&) = delete;
    TCodecService& operator=(const TCodecService&) = delete;

    ULONG_PTR Token() const { return GdiplusToken; }

private:
    ULONG_PTR GdiplusToken = 0;
};

// The file patterns of all of GDI+'s decoders joined by ";", in lower case,
// followed by those of the program's own decoders that GDI+ does not list
// (WebP); nothing when GDI+ lists none, so that every name reaches the
// decoders. A failure while listing is trapped and cleared: the patterns
// gathered before it are returned.
std::string GetPictureExtensionsAsFilter();

// Decodes a picture file once into 32-bit ARGB pixels, upright. JPEG, WebP,
// PNG and plain BMP files (told by their first bytes) go to the program's own
// decoders, a JPEG at the smallest scale that still fills the picture fitted
// into the box, a PNG or BMP read as it goes and reduced row by row for the
// box (RowReducer.h);
// every other format to GDI+, its pixels reduced for the box band by band, a
// metafile drawn at its own size. An empty box asks for the picture's own
// size. A file that is missing, is no picture, is damaged or has no pixels
// raises "Picture cannot be decoded.", and one too large for the process's
// memory "Picture is too large." (a format only GDI+ reads is refused by the
// size its header gives, before GDI+ decodes it), with the file name as
// parameter 1.
TPixels DecodePicture(const std::string& fileName, TFitBox box = {});

// Runs the work of loading the picture: memory that runs out anywhere in it
// (decoding, cutting, resampling, showing) is the picture's size, raised as
// "Picture is too large." at the place, with the file name as parameter 1.
void WithinPictureMemory(ErrorPlace place, const std::string& fileName, const std::function<void()>& work);

// The whole picture resampled smoothly into a new bitmap of width x height
// pixels, over black where it is transparent. std::invalid_argument for a
// picture whose pixels do not match its size.
std::unique_ptr<TBitmap> ResampledPicture(const TPixels& picture, int width, int height);

// Replaces the image control that image points to (if any) by a new one on the
// parent at (left, top), showing the picture fitted into maxWidth x maxHeight
// and squeezed to whole pieces of pieceWidth x pieceHeight: columns x rows of
// them, each count 1 to its maximum. The new control is shown when done.
// std::invalid_argument for a piece size or maximum count of 0 or less, or a
// picture without pixels.
void LoadPictureByPieceSize(TWinControl* parent, int left, int top, TImage*& image, const TPixels& picture,
                            bool enlarge, int maxWidth, int maxHeight, int pieceWidth, int pieceHeight, int maxColumns,
                            int maxRows, int& columns, int& rows);

// As above, but for a grid of columns x rows given: the fitted picture is cut
// down to a multiple of the grid, so that the view divides into equal cells.
void LoadPictureByGridSize(TWinControl* parent, int left, int top, TImage*& image, const TPixels& picture,
                           bool enlarge, int maxWidth, int maxHeight, int columns, int rows);
