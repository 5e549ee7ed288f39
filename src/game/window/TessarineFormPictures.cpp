// Loading a picture into both views and cutting it into pieces.
#include "game/window/TessarineForm.h"

#include "game/core/WindowArrangement.h"
#include "system/DiskFile.h"
#include "system/Error.h"
#include "system/File.h"
#include "system/FilePath.h"
#include "pictures/MyGDIPlus.h"
#include "pictures/PictureFitting.h"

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

bool TTessarineForm::LoadPicture(const std::string& fileName, bool newGame)
{
    RequireDiskFile("TTessarineForm::LoadPicture", fileName);
    // A game load has asked already, before its file replaced the game.
    if (newGame && !QuerySaveModifiedGame())
        return false;
    if (!FileOrFolderExists(fileName))
        RaiseError("TTessarineForm::LoadPicture", "There is no such file.", fileName);
    // Decoded for the larger of the two views.
    CutPicture(DecodePicture(fileName, ViewsFitBox()), newGame);
    PositionLabel->SetCaption("");
    PictureTitle = fileName;
    ShowGameTitle("");
    return true;
}

TFitBox TTessarineForm::ViewsFitBox() const
{
    const int margin = Scaled(ViewMargin);
    const TViewArea puzzleArea = ViewArea(PuzzlePictureGroupBox->GetClientWidth(),
                                          PuzzlePictureGroupBox->GetClientHeight(), PuzzlePictureImage->GetTop(), margin);
    const TViewArea originalArea =
        ViewArea(OriginalPictureGroupBox->GetClientWidth(), OriginalPictureGroupBox->GetClientHeight(),
                 OriginalPictureImage->GetTop(), margin);
    return {std::max(puzzleArea.Width, originalArea.Width), std::max(puzzleArea.Height, originalArea.Height)};
}

void TTessarineForm::CutPicture(const TPixels& picture, bool newGame)
{
    // A cut that fails leaves the game on the board as it was: the new views
    // are made aside, and only then replace the old.
    const TGame previous = CurrentGame;
    const int32_t previousPieceWidth = PieceWidth;
    const int32_t previousPieceHeight = PieceHeight;
    TImage* puzzle = nullptr;
    TImage* backup = nullptr;
    TImage* original = nullptr;
    std::unique_ptr<TBitmap> clean;
    int columns = 0;
    int rows = 0;
    std::string cutNote;
    try {
        ReadChosenGridSize();
        // The views' places in pixels, at the window's scale.
        const int margin = Scaled(ViewMargin);
        const int puzzleTop = PuzzlePictureImage->GetTop();
        const TViewArea puzzleArea =
            ViewArea(PuzzlePictureGroupBox->GetClientWidth(), PuzzlePictureGroupBox->GetClientHeight(), puzzleTop,
                     margin);
        ComputePieceSize();
        const bool keepProportions = KeepProportionsCheckBox->GetChecked();
        if (!keepProportions &&
            (newGame || PieceCutMatches(picture, puzzleArea.Width, puzzleArea.Height, PieceWidth, PieceHeight,
                                        CurrentGame.ResultedColumns(), CurrentGame.ResultedRows()))) {
            LoadPictureByPieceSize(PuzzlePictureGroupBox, margin, puzzleTop, puzzle, picture, true,
                                   puzzleArea.Width, puzzleArea.Height, PieceWidth, PieceHeight, MaxCut, MaxCut,
                                   columns, rows);
            // The pieces keep the chosen size: a picture of another shape than the view gets fewer of them.
            if (newGame && rows < CurrentGame.RowsCount())
                cutNote = "Cut into " + std::to_string(columns) + " x " + std::to_string(rows) +
                          ": the picture is wide.";
            else if (newGame && columns < CurrentGame.ColumnsCount())
                cutNote = "Cut into " + std::to_string(columns) + " x " + std::to_string(rows) +
                          ": the picture is tall.";
        } else {
            // The counts are met exactly and the pieces take the picture's
            // proportions: a new game's chosen counts, or a game's own grid,
            // which this window's piece size would cut otherwise, so that
            // every piece lies where it was.
            columns = newGame ? CurrentGame.ColumnsCount() : CurrentGame.ResultedColumns();
            rows = newGame ? CurrentGame.RowsCount() : CurrentGame.ResultedRows();
            LoadPictureByGridSize(PuzzlePictureGroupBox, margin, puzzleTop, puzzle, picture, true,
                                  puzzleArea.Width, puzzleArea.Height, columns, rows);
            if (puzzle->GetWidth() < columns || puzzle->GetHeight() < rows)
                RaiseError("TTessarineForm::LoadPicture", "The picture is too small for the game's grid.");
            PieceWidth = puzzle->GetWidth() / columns;
            PieceHeight = puzzle->GetHeight() / rows;
        }
        backup = PuzzlePictureGroupBox->Add<TImage>(0, 0, 0, 0);
        backup->SetBounds(0, 0, puzzle->GetWidth(), puzzle->GetHeight());
        backup->Canvas().Draw(0, 0, puzzle->Picture());
        const int originalTop = OriginalPictureImage->GetTop();
        const TViewArea originalArea = ViewArea(OriginalPictureGroupBox->GetClientWidth(),
                                                OriginalPictureGroupBox->GetClientHeight(), originalTop, margin);
        LoadPictureByGridSize(OriginalPictureGroupBox, margin, originalTop, original, picture, true,
                              originalArea.Width, originalArea.Height, columns, rows);
        // The original as it was cut, for the finished picture without its grid.
        clean = std::make_unique<TBitmap>(original->Picture().Width(), original->Picture().Height());
        clean->Canvas().Draw(0, 0, original->Picture());
    } catch (...) {
        CurrentGame = previous;
        PieceWidth = previousPieceWidth;
        PieceHeight = previousPieceHeight;
        DestroyView(PuzzlePictureGroupBox, puzzle);
        DestroyView(PuzzlePictureGroupBox, backup);
        DestroyView(OriginalPictureGroupBox, original);
        throw;
    }

    const bool hadKeyboard = ::GetFocus() == PuzzlePictureImage->Handle();
    CleanOriginal = std::move(clean);
    DropTarget.reset();
    HintHome.reset();
    PuzzleFocused = false;
    DestroyView(PuzzlePictureGroupBox, PuzzlePictureImage);
    DestroyView(PuzzlePictureGroupBox, BackupPictureImage);
    DestroyView(OriginalPictureGroupBox, OriginalPictureImage);
    PuzzlePictureImage = puzzle;
    BackupPictureImage = backup;
    OriginalPictureImage = original;
    BindPuzzleImage(PuzzlePictureImage);
    BindOriginalImage(OriginalPictureImage);
    if (hadKeyboard)
        PuzzlePictureImage->SetFocus();
    if (newGame) {
        CurrentGame.NewGame(columns, rows);
        ClearProgress();
        ShowHistory();
        CutNoteLabel->SetCaption(cutNote);
    }
}

void TTessarineForm::RecutPicture()
{
    // A picture gone or changed since it was loaded leaves the views as they
    // are: the game goes on in them, only not at their new size.
    const bool cut = TrapErrors("TTessarineForm::RecutPicture", [this] {
        if (!FileOrFolderExists(PictureTitle))
            RaiseError("TTessarineForm::RecutPicture", "There is no such file.", PictureTitle);
        CutPicture(DecodePicture(PictureTitle, ViewsFitBox()), false);
    });
    if (!cut) {
        Err.Clear();
        return;
    }
    DrawPieces();
    if (FramesShown())
        DrawGrids();
    else if (CleanOriginal)
        OriginalPictureImage->Canvas().Draw(0, 0, *CleanOriginal);
}

void TTessarineForm::KeepProportionsCheckBoxClick(TObject*)
{
    // A game in play keeps its board; only its pieces take the new shape.
    if (ViewsShown())
        RecutPicture();
}

void TTessarineForm::LoadGameFromPicture(const std::string& fileName)
{
    HandleErrors("TTessarineForm::LoadGameFromPicture", "Failed to load game.", [this, &fileName] {
        if (!MatchesPatterns(fileName, PictureExtensions))
            return;
        if (!LoadPicture(fileName, true))
            return;
        const std::string gameName = ChangeFileExt(ExtractName(fileName), ".tsg");
        TFileDialog* const gameDialogs[] = {&LoadGameDialog, &SaveGameDialog};
        for (TFileDialog* dialog : gameDialogs)
            dialog->FileName = AddPathDelimiter(ExtractFolder(dialog->FileName)) + gameName;
        DrawGrids();
        ShowTip(TipRandomize);
    });
}
