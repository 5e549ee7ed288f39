// Pictures: decoded once for both views, cut as the table decides, and shown
// only once every step before has worked.
#include "game/window/TessarineForm.h"

#include "pictures/MyGDIPlus.h"
#include "system/DiskFile.h"
#include "system/ErrorPlatform.h"
#include "system/File.h"
#include "system/FilePath.h"

TPixels TTessarineForm::ReadPicture(const std::string& fileName)
{
    if (!FileOrFolderExists(fileName))
        RaiseError("TTessarineForm::LoadPicture", "There is no such file.", fileName);
    // Decoded for the larger of the two views.
    return DecodePicture(fileName, Views->FitBox());
}

bool TTessarineForm::LoadPicture(const std::string& fileName, bool newGame)
{
    RequireDiskFile("TTessarineForm::LoadPicture", fileName);
    // A game load has asked already, before its file replaced the game.
    if (newGame && !QuerySaveModifiedGame())
        return false;
    WithinPictureMemory("TTessarineForm::LoadPicture", fileName, [this, &fileName, newGame] {
        const TPixels picture = ReadPicture(fileName);
        const int width = FittingWidth(picture);
        const int height = FittingHeight(picture);
        // A cut that fails leaves the game on the board as it was.
        const TBoardCut cut = newGame ? GameTable.CutNewGame(width, height, Views->Areas(), ChosenGridSize())
                                      : GameTable.CutAgain(width, height, Views->Areas());
        Views->Put(TBoardViews::Resample(picture, cut));
        ShowChange(newGame ? GameTable.StartNewGame(cut, ChosenGridSize(), fileName) : GameTable.Recut(cut));
    });
    return true;
}

void TTessarineForm::RecutPicture()
{
    // A picture gone or changed since it was loaded leaves the views as they
    // are: the game goes on in them, only not at their new size.
    if (!TrapErrors("TTessarineForm::RecutPicture", [this] { LoadPicture(GameTable.PictureTitle(), false); }))
        Err.Clear();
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
    });
}
