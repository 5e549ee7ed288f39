/*
 * Lays out a fixed-size dialog of a finished game's figures and turns the button pressed into the
 * next step. The constructor puts the ready texts of the results into labels and gives each button
 * a modal result. Choose then runs the dialog and maps that result to a TNext, on which the game
 * window acts.
 */
#include "game/window/ResultsForm.h"

TResultsForm::TResultsForm(const TGameResults& results)
{
    SetCaption("Solved");
    SetBorderStyle(TFormBorderStyle::Dialog);
    SetClientSize(380, 160);
    Position = TPosition::MainFormCenter;

    SummaryLabel = Add<TLabel>(15, 15, 350, 30);
    SummaryLabel->SetWordWrap(true);
    SummaryLabel->SetCaption(results.Summary);
    // Texts of their own length, at a width they fit.
    const auto line = [this](int left, int top, const std::string& text) {
        // The right edge stays at 365 whatever the indent: left 30 gives a width of 335.
        TLabel* label = Add<TLabel>(left, top, 365 - left, 15);
        label->SetWordWrap(true);
        label->SetCaption(text);
        return label;
    };
    BoardLabel = line(15, 60, "Best results of " + results.Board + ":");
    BestMovesLabel = line(30, 78, results.BestMoves);
    BestTimeLabel = line(30, 96, results.BestTime);

    NewGameButton = Add<TButton>(15, 125, 110, 25, "&New game");
    NewGameButton->ModalResult = NewGame;
    NewGameButton->SetDefault(true);
    AnotherPictureButton = Add<TButton>(135, 125, 110, 25, "&Another picture");
    AnotherPictureButton->ModalResult = AnotherPicture;
    CloseButton = Add<TButton>(255, 125, 110, 25, "&Close");
    CloseButton->ModalResult = mrCancel;
    CloseButton->SetCancel(true);
    SetActiveControl(NewGameButton);
}

TResultsForm::TNext TResultsForm::Choose()
{
    switch (ShowModal()) {
    case NewGame:
        return NewGame;
    case AnotherPicture:
        return AnotherPicture;
    // mrCancel lands here, as does any result without a case.
    default:
        return Close;
    }
}
