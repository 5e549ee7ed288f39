/*
 * Shows the table's statistics as a list and lets the player reset them after a question. The
 * constructor builds the controls and fills them through ShowRows, which a confirmed reset calls
 * again. The change a reset makes gathers in Changed, which the game window shows once the dialog
 * has closed.
 */
#include "game/window/StatisticsForm.h"

#include "system/Dialogs.h"

// The question before every game's figures go.
const char ResetQuestion[] = "Reset the statistics? The games and best results of every board go.";

TStatisticsForm::TStatisticsForm(TPuzzleTable& table) : Table(table)
{
    SetCaption("Statistics");
    SetBorderStyle(TFormBorderStyle::Dialog);
    SetClientSize(690, 300);
    Position = TPosition::MainFormCenter;

    StatisticsList = Add<TListView>(10, 10, 670, 245);
    StatisticsList->SetColumns({{"Board", 50},
                                {"Kind of game", 150},
                                {"Started", 55, true},
                                {"Finished", 60, true},
                                {"Best time", 65, true},
                                {"Average time", 80, true},
                                {"Fewest moves", 85, true},
                                {"Average moves", 90, true}});
    EmptyLabel = Add<TLabel>(20, 40);
    ResetButton = Add<TButton>(10, 265, 90, 25, "&Reset");
    ResetButton->OnClick = [this](TObject*) { ResetButtonClick(); };
    CloseButton = Add<TButton>(590, 265, 90, 25, "&Close");
    CloseButton->ModalResult = mrCancel;
    CloseButton->SetCancel(true);
    CloseButton->SetDefault(true);
    // Must come after the list, the label and the Reset button are made, as ShowRows sets all
    // three.
    ShowRows();
    SetActiveControl(CloseButton);
}

void TStatisticsForm::ShowRows()
{
    const std::vector<std::vector<std::string>> rows = Table.StatisticsRows();
    StatisticsList->SetRows(rows);
    // An empty list says why it is empty.
    EmptyLabel->SetCaption(rows.empty() ? "No game started yet." : "");
    // The label lies within the list's area, so just one of the two is visible at a time.
    EmptyLabel->SetVisible(rows.empty());
    StatisticsList->SetVisible(!rows.empty());
    ResetButton->SetEnabled(!rows.empty());
}

void TStatisticsForm::ResetButtonClick()
{
    if (!Query(ResetQuestion))
        return;
    // The reset comes before ShowRows, or the list would be filled with the old figures again.
    Changed.Add(Table.ResetStatistics());
    ShowRows();
}
