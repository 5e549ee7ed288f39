#pragma once

#include "game/core/PuzzleTable.h"
#include "gui/ComCtrls.h"
#include "gui/Form.h"
#include "gui/StdCtrls.h"

// The statistics of every board size and kind of game played, with a way to
// start them afresh.
class TStatisticsForm : public TForm {
public:
    // The table gives the rows, and forgets them when the player resets them.
    explicit TStatisticsForm(TPuzzleTable& table);

    // The change a reset made, for the game window to show; none without one.
    TTableChange Changed;

    TListView* StatisticsList;
    TLabel* EmptyLabel;
    TButton* ResetButton;
    TButton* CloseButton;

private:
    void ShowRows();
    void ResetButtonClick();

    TPuzzleTable& Table;
};
