// Loading a picture into both views and cutting it into pieces.
#include "game/TessarineForm.h"

#include "game/WindowArrangement.h"
#include "units/Error.h"
#include "units/File.h"
#include "units/FilePath.h"
#include "units/MyGDIPlus.h"
#include "units/PictureFitting.h"

#include <algorithm>

namespace {

// The most columns and rows a picture is cut into.
const int MaxCut = MaxGridCount;

// Whether cutting the picture into pieces of the size gives the grid.
bool PieceCutMatches(const TPixels& picture, int maxWidth, int maxHeight, int pieceWidth, int pieceHeight,
                     int columns, int rows)
{
    if (picture.Width <= 0 || picture.Height <= 0 || pieceWidth <= 0 || pieceHeight <= 0)
        return false;
    int fittedWidth = 0;
    int fittedHeight = 0;
    FitPictureSize(FittingWidth(picture), FittingHeight(picture), maxWidth, maxHeight, true, fittedWidth,
                   fittedHeight);
    const TPictureCut cut = CutToPieceSize(fittedWidth, fittedHeight, pieceWidth, pieceHeight, MaxCut, MaxCut);
    return cut.Columns == columns && cut.Rows == rows;
}

void DestroyView(TWinControl* parent, TImage*& image)
{
    if (image)
        parent->DestroyChild(image);
    image = nullptr;
}

} // namespace

void TTessarineForm::LoadPicture(const std::string& fileName, bool newGame)
{
    // A game load has asked already, before its file replaced the game.
    if (newGame)
        QuerySaveModifiedGame();
    if (!FileOrFolderExists(fileName))
        RaiseError("TTessarineForm::LoadPicture", "There is no such file.");

    // A load that fails leaves the game on the board as it was: the picture is
    // decoded and the new views are made aside, and only then replace the old.
    // It is decoded for the larger of the two views.
    const int puzzleTop = PuzzlePictureImage->GetTop();
    const TViewArea puzzleArea =
        ViewArea(PuzzlePictureGroupBox->GetClientWidth(), PuzzlePictureGroupBox->GetClientHeight(), puzzleTop);
    const int originalTop = OriginalPictureImage->GetTop();
    const TViewArea originalArea =
        ViewArea(OriginalPictureGroupBox->GetClientWidth(), OriginalPictureGroupBox->GetClientHeight(), originalTop);
    const TPixels picture = DecodePicture(fileName, {std::max(puzzleArea.Width, originalArea.Width),
                                                     std::max(puzzleArea.Height, originalArea.Height)});
    const TGame previous = CurrentGame;
    const int32_t previousPieceWidth = PieceWidth;
    const int32_t previousPieceHeight = PieceHeight;
    TImage* puzzle = nullptr;
    TImage* backup = nullptr;
    TImage* original = nullptr;
    int columns = 0;
    int rows = 0;
    try {
        ReadChosenGridSize();
        ComputePieceSize();
        if (newGame || PieceCutMatches(picture, puzzleArea.Width, puzzleArea.Height, PieceWidth, PieceHeight,
                                       CurrentGame.ResultedColumns(), CurrentGame.ResultedRows())) {
            LoadPictureByPieceSize(PuzzlePictureGroupBox, ViewMargin, puzzleTop, puzzle, picture, true,
                                   puzzleArea.Width, puzzleArea.Height, PieceWidth, PieceHeight, MaxCut, MaxCut,
                                   columns, rows);
        } else {
            // This window would cut a saved game's picture into another grid
            // than the board read: the picture is cut into the stored grid, so
            // every piece lies where it was saved.
            columns = CurrentGame.ResultedColumns();
            rows = CurrentGame.ResultedRows();
            LoadPictureByGridSize(PuzzlePictureGroupBox, ViewMargin, puzzleTop, puzzle, picture, true,
                                  puzzleArea.Width, puzzleArea.Height, columns, rows);
            if (puzzle->GetWidth() < columns || puzzle->GetHeight() < rows)
                RaiseError("TTessarineForm::LoadPicture", "The picture is too small for the game's grid.", fileName);
            PieceWidth = puzzle->GetWidth() / columns;
            PieceHeight = puzzle->GetHeight() / rows;
        }
        backup = PuzzlePictureGroupBox->Add<TImage>(0, 0, puzzle->GetWidth(), puzzle->GetHeight());
        backup->Canvas().Draw(0, 0, puzzle->Picture());
        LoadPictureByGridSize(OriginalPictureGroupBox, ViewMargin, originalTop, original, picture, true,
                              originalArea.Width, originalArea.Height, columns, rows);
    } catch (...) {
        CurrentGame = previous;
        PieceWidth = previousPieceWidth;
        PieceHeight = previousPieceHeight;
        DestroyView(PuzzlePictureGroupBox, puzzle);
        DestroyView(PuzzlePictureGroupBox, backup);
        DestroyView(OriginalPictureGroupBox, original);
        throw;
    }

    PositionLabel->SetCaption("");
    PictureTitle = fileName;
    ShowGameTitle("");
    DestroyView(PuzzlePictureGroupBox, PuzzlePictureImage);
    DestroyView(PuzzlePictureGroupBox, BackupPictureImage);
    DestroyView(OriginalPictureGroupBox, OriginalPictureImage);
    PuzzlePictureImage = puzzle;
    BackupPictureImage = backup;
    OriginalPictureImage = original;
    BindPuzzleImage(PuzzlePictureImage);
    BindOriginalImage(OriginalPictureImage);
    if (newGame) {
        CurrentGame.NewGame(columns, rows);
        ClearProgress();
    }
}

void TTessarineForm::LoadGameFromPicture(const std::string& fileName)
{
    HandleErrors("TTessarineForm::LoadGameFromPicture", "Failed to load game.", [this, &fileName] {
        if (!MatchesPatterns(fileName, PictureExtensions))
            return;
        LoadPicture(fileName, true);
        const std::string gameName = ChangeFileExt(ExtractName(fileName), ".tsg");
        TFileDialog* const gameDialogs[] = {&LoadGameDialog, &SaveGameDialog};
        for (TFileDialog* dialog : gameDialogs)
            dialog->FileName = AddPathDelimiter(ExtractFolder(dialog->FileName)) + gameName;
        DrawGrids();
        ShowTip(TipRandomize);
    });
}
