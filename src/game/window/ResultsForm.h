#pragma once

#include "game/core/PuzzleTable.h"
#include "gui/Form.h"
#include "gui/StdCtrls.h"

// The results of a finished game: its figures, the best results of its board
// size and kind with the new ones marked, and what to do next.
class TResultsForm : public TForm {
public:
    explicit TResultsForm(const TGameResults& results);

    // What the player chose.
    enum TNext : int { Close = mrCancel, NewGame = 100, AnotherPicture = 101 };
    // Shows the window modally and gives the choice.
    TNext Choose();

    TLabel* SummaryLabel;
    TLabel* BoardLabel;
    TLabel* BestMovesLabel;
    TLabel* BestTimeLabel;
    TButton* NewGameButton;
    TButton* AnotherPictureButton;
    TButton* CloseButton;
};
