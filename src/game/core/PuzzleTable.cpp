/*
 * Turns the player's actions and the window's choices into calls on TGame, and answers them with a
 * TTableChange: the cells, texts and views to show again. What a play did comes back from the game
 * as a TGameChange and passes through Shown, which empties the hand, updates the counts and, on a
 * solved board, goes on to Ending. The window then asks the const methods how cells and texts look
 * now, so state must be final before a change is returned. A picture comes in two steps: a const
 * method computes the cut, then StartNewGame, LoadGame or Recut puts it on the table. The game's
 * rules are fixed when it starts, while the options may change under it.
 */
#include "game/core/PuzzleTable.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

const char TipLoad[] = "Press [F5] to load a picture. Press [L] to load a game.";
// The Randomize item's access key is R (A opens About).
const char TipRandomize[] = "Press [Alt + R] to randomize the picture.";
const char TipDrag[] = "Drag a piece of the puzzle on another piece, to swap them.";
const char SaveQuestion[] = "The game has been modified. Save it?";
const char TipPaused[] = "Paused. Press a key or click to go on.";

namespace {

const char* YesNo(bool flag)
{
    return flag ? "YES" : "NO";
}

// Cells count from zero and the player from one: column 0, row 2 reads "Column 1. Row 3."
std::string CellText(TCell cell)
{
    return "Column " + std::to_string(cell.Column + 1) + ". Row " + std::to_string(cell.Row + 1) + ".";
}

} // namespace

// Merging only adds: a flag or text bit once set stays set, so a method can collect the changes of
// several steps without losing an earlier one.
void TTableChange::Add(const TTableChange& other)
{
    for (const TCell& cell : other.Cells)
        Cells.Add(cell);
    WholeBoard = WholeBoard || other.WholeBoard;
    Guide = Guide || other.Guide;
    Texts |= other.Texts;
    Ending = Ending || other.Ending;
    CutAgain = CutAgain || other.CutAgain;
}

TPuzzleTable::TPuzzleTable(TOptions defaults, TRandomSource random, TTimeSource time)
    : CurrentGame(std::move(random), std::move(time)), CurrentOptions(std::move(defaults))
{
}

TTableChange TPuzzleTable::SetAllowFlip(bool allow)
{
    // It takes effect at the next shuffle.
    CurrentOptions.AllowFlip = allow;
    return {};
}

TTableChange TPuzzleTable::SetLightGrid(bool light)
{
    // Every frame is drawn again, as after a load.
    CurrentOptions.Game.LightGrid = light;
    TTableChange change;
    if (HasBoard()) {
        change.WholeBoard = true;
        // The marked cell goes back to a plain frame too, since FrameOf would otherwise put the
        // mark before the new grid colour.
        MarkShown = false;
    }
    return change;
}

// LookOf asks the rules of the game, not this option, so a game already on the table keeps showing
// its flips as it began. StartNewGame copies the option into the next game's rules.
TTableChange TPuzzleTable::SetTurnBack(bool turnBack)
{
    CurrentOptions.TurnBack = turnBack;
    return {};
}

TTableChange TPuzzleTable::SetAllowTurning(bool allow)
{
    CurrentOptions.AllowTurning = allow;
    return {};
}

TTableChange TPuzzleTable::SetWithoutGuide(bool without)
{
    CurrentOptions.WithoutGuide = without;
    return {};
}

// Only the rule and the stage Playing together hide the guide. The rule is the game's own, so
// changing the option in mid-game hides nothing.
bool TPuzzleTable::GuideShown() const
{
    return !CurrentGame.Rules().WithoutGuide || CurrentGame.Stage() != TGameStage::Playing;
}

// A quarter turn swaps a piece's width and height, so the turned piece fits its cell only if the
// two are equal.
bool TPuzzleTable::SquareCells(const TGame& game) const
{
    return game.Rules().Turning == TTurning::Quarter;
}

TTableChange TPuzzleTable::SetKeepProportions(bool keep)
{
    // The same choice again must not ask for a cut, which would have the window decode the picture
    // for nothing.
    if (CurrentOptions.KeepProportions == keep)
        return {};
    CurrentOptions.KeepProportions = keep;
    // A game in play keeps its board; only its pieces take the new shape.
    TTableChange change;
    // Without a board there is nothing to cut; the option is then simply read by the next
    // CutNewGame or CutLoadedGame.
    change.CutAgain = HasBoard();
    return change;
}

std::optional<std::string> TPuzzleTable::SaveQuestionText() const
{
    if (!CurrentGame.GameModified() || CurrentGame.Stage() == TGameStage::Finished)
        return std::nullopt;
    return std::string(SaveQuestion);
}

bool TPuzzleTable::CanSave() const
{
    // A file without a picture or a board could not be loaded back.
    return !PictureTitle().empty() && HasBoard();
}

TBoardCut TPuzzleTable::CutNewGame(int32_t pictureWidth, int32_t pictureHeight, const TViewAreas& areas,
                                   TGridSize chosen) const
{
    // Pieces turn by quarters where they can be square: unless the proportions are kept.
    const bool square = CurrentOptions.AllowTurning && !CurrentOptions.KeepProportions;
    // No board size is given here, unlike in the two cuts below: the game does not exist yet, and
    // StartNewGame takes its columns and rows from the cut that results.
    return CutBoard(pictureWidth, pictureHeight, areas, chosen, CurrentOptions.KeepProportions, std::nullopt, square);
}

// The size of the board in play is handed over beside the counts once chosen, because the pieces
// already lie on that board and the new cut has to match it. Whether cells are square follows the
// game's rules: AllowTurning may have been changed since the game began.
TBoardCut TPuzzleTable::CutAgain(int32_t pictureWidth, int32_t pictureHeight, const TViewAreas& areas) const
{
    return CutBoard(pictureWidth, pictureHeight, areas, {CurrentGame.ColumnsCount(), CurrentGame.RowsCount()},
                    CurrentOptions.KeepProportions, TGridSize{CurrentGame.ResultedColumns(), CurrentGame.ResultedRows()},
                    SquareCells(CurrentGame));
}

TBoardCut TPuzzleTable::CutLoadedGame(const TLoadedGame& loaded, int32_t pictureWidth, int32_t pictureHeight,
                                      const TViewAreas& areas) const
{
    // The loaded game is not on the table yet, so counts and rules come from it and not from
    // CurrentGame. Only the choice to keep proportions is the table's.
    const TGame& game = loaded.Game;
    return CutBoard(pictureWidth, pictureHeight, areas, {game.ColumnsCount(), game.RowsCount()},
                    CurrentOptions.KeepProportions, TGridSize{game.ResultedColumns(), game.ResultedRows()},
                    SquareCells(game));
}

// Ending and CutAgain stay false: showing all anew is neither a win to celebrate nor a reason to
// cut the picture once more.
TTableChange TPuzzleTable::Everything()
{
    TTableChange change;
    change.WholeBoard = true;
    change.Texts = TextAll;
    change.Guide = true;
    return change;
}

// The cells remembered for the old board may lie outside the new one, so they are forgotten, and
// need no painting of their own as the whole board is shown. RestoreBoard passes CurrentCut
// itself, so nothing may clear that member before the assignment.
TTableChange TPuzzleTable::NewBoard(const TBoardCut& cut)
{
    CurrentCut = cut;
    // HeldByKeyboard may keep its old value: it is read only together with a held cell.
    Held.reset();
    DropTarget.reset();
    HintHome.reset();
    Cursor = TCell{};
    MarkShown = false;
    return Everything();
}

// The counts chosen and the size of the board are kept apart: the game remembers what the player
// asked for, but is built with the columns and rows the cut really has.
TTableChange TPuzzleTable::StartNewGame(const TBoardCut& cut, TGridSize chosen, const std::string& pictureTitle)
{
    CurrentGame.ChooseGridSize(chosen.Columns, chosen.Rows);
    // The options are copied into the rules here and nowhere else in the table, which is why later
    // changes of the check boxes wait for the next new game.
    TGameRules rules;
    rules.TurnBack = CurrentOptions.TurnBack;
    rules.WithoutGuide = CurrentOptions.WithoutGuide;
    // Pieces that cannot be square turn only by halves.
    if (CurrentOptions.AllowTurning)
        rules.Turning = cut.Puzzle.CellWidth == cut.Puzzle.CellHeight ? TTurning::Quarter : TTurning::Half;
    (void)CurrentGame.NewGame(cut.Columns(), cut.Rows(), rules);
    CurrentOptions.Game.PictureTitle = pictureTitle;
    // An empty title differs from none: Caption then shows the bare name, not the one used before
    // the first picture.
    Title = std::string();
    Tip = TipRandomize;
    // The texts of moves, wrong moves and remaining pieces are empty from here until ShowCounts
    // turns them on.
    CountsShown = false;
    Note = cut.Note;
    Position.reset();
    return NewBoard(cut);
}

TTableChange TPuzzleTable::Recut(const TBoardCut& cut)
{
    // Only the pieces' shape changed: the hand and the cursor stay where they are.
    CurrentCut = cut;
    // Both marks go without adding their cells, because the whole board is painted again below.
    DropTarget.reset();
    HintHome.reset();
    MarkShown = false;
    TTableChange change;
    change.WholeBoard = true;
    return change;
}

std::optional<TLoadedGame> TPuzzleTable::ReadGame(const TMemIniFile& ini, TGridSize chosen,
                                                  const TRefusedValueReport& report) const
{
    // Reading works on copies of the game and its settings, so a file refused halfway leaves the
    // game on the table as it was. It is replaced only in LoadGame.
    TLoadedGame loaded{CurrentGame, CurrentOptions.Game};
    // The counts the panel shows stand for those the file lacks.
    loaded.Game.ChooseGridSize(chosen.Columns, chosen.Rows);
    if (!ReadGameFile(ini, loaded.Game, loaded.Settings, report))
        return std::nullopt;
    return loaded;
}

TTableChange TPuzzleTable::LoadGame(TLoadedGame loaded, const TBoardCut& cut, const std::string& fileName)
{
    CurrentGame = std::move(loaded.Game);
    CurrentOptions.Game = std::move(loaded.Settings);
    CurrentOptions.LastGameTitle = fileName;
    Title = fileName;
    Tip = TipDrag;
    Note.clear();
    Position.reset();
    TTableChange change = NewBoard(cut);
    // Called after the game and the tip are set: it counts the pieces of the loaded game, and for
    // a solved board replaces the drag tip with the one for loading.
    ShowCounts(change);
    return change;
}

void TPuzzleTable::WriteGame(TMemIniFile& ini) const
{
    WriteGameFile(ini, CurrentGame, CurrentOptions.Game);
}

TTableChange TPuzzleTable::RestoreBoard(const TBoard& board, int32_t moves, int32_t wrongMoves)
{
    // Columns and rows must each match, not just the number of pieces: a cut of 7 x 5 refuses a
    // board of 5 x 7. The check comes before any change, so the table is untouched when it throws.
    if (board.ResultedColumns != CurrentCut.Columns() || board.ResultedRows != CurrentCut.Rows())
        throw std::invalid_argument("The board is not of the size its picture is cut into.");
    (void)CurrentGame.RestoreGame(board, moves, wrongMoves, 0, CurrentGame.Rules());
    const bool counts = CountsShown;
    TTableChange change = NewBoard(CurrentCut);
    // NewBoard has already asked for every text, but only ShowCounts sets the tip for a restored
    // board that has no pieces remaining.
    if (counts)
        ShowCounts(change);
    return change;
}

TTableChange TPuzzleTable::GameSaved(const std::string& fileName)
{
    CurrentOptions.LastGameTitle = fileName;
    // Clears the game's modified state, on which SaveQuestionText depends; without it the player
    // would be asked to save again.
    CurrentGame.MarkSaved();
    return {};
}

TTableChange TPuzzleTable::ReadOptions(const TMemIniFile& ini, TGridSize chosen, const TRefusedValueReport& report)
{
    CurrentGame.ChooseGridSize(chosen.Columns, chosen.Rows);
    // What the table holds stands for what the file does not.
    TOptions options = CurrentOptions;
    // Best results and the window's place are the exceptions: they start empty, so those of the
    // table are not mixed with what the file holds.
    options.Best = TBestResults();
    options.Window.reset();
    ReadOptionsFile(ini, CurrentGame, options, report);
    CurrentOptions = std::move(options);
    TTableChange change;
    change.Texts = TextChoices | TextBest;
    if (HasBoard())
        change.WholeBoard = true;
    return change;
}

void TPuzzleTable::WriteOptions(TMemIniFile& ini, TGridSize chosen, std::optional<TWindowPlacement> window,
                                bool maximized) const
{
    TOptions options = CurrentOptions;
    options.Window = window;
    // Maximized means something only beside a stored place: with no window given, true is written
    // as false.
    options.Maximized = window && maximized;
    // The file holds what the panel shows, even if no picture was cut since it changed.
    WriteOptionsFile(ini, chosen, options);
}

// No cell, or one off the board, is passed over quietly, so callers can hand in marks and the
// cursor without checking them first.
void TPuzzleTable::AddCell(TTableChange& change, std::optional<TCell> cell) const
{
    if (cell && CurrentGame.IsOnBoard(*cell))
        change.Cells.Add(*cell);
}

// Needs the game already changed, since it counts the remaining pieces, and may overwrite Tip: a
// caller with a tip of its own sets it before.
void TPuzzleTable::ShowCounts(TTableChange& change)
{
    CountsShown = true;
    change.Texts |= TextCounts | TextTime | TextBest;
    // A solved board asks for the next picture.
    if (CurrentGame.CountRemainingPieces() == 0) {
        Tip = TipLoad;
        change.Texts |= TextTip;
    }
}

TTableChange TPuzzleTable::DropHand()
{
    TTableChange change;
    // Only a piece held by the keyboard is drawn as held. With it taken from column 1 and the
    // cursor at column 3, the first cell loses its hatching and the second the carried piece, so
    // both are painted. A cell held by the pointer is let go without painting.
    if (Held && HeldByKeyboard) {
        AddCell(change, Held);
        AddCell(change, Cursor);
    }
    Held.reset();
    return change;
}

// The plays that change the board come through here after the game has done its part, so
// CurrentGame already holds the new state.
TTableChange TPuzzleTable::Shown(const TGameChange& game)
{
    TTableChange change;
    // A change of the board ends whatever the hand held.
    if (!game.Redrawn.Empty() || game.WholeBoard)
        change.Add(DropHand());
    for (const TCell& cell : game.Redrawn) {
        change.Cells.Add(cell);
        // The mark's frame lasts only until its cell is drawn again. MarkCell turns it back on
        // afterwards.
        if (cell == CurrentGame.MarkedCell())
            MarkShown = false;
    }
    if (game.WholeBoard) {
        // The stage may have changed: a game without the guide hides it or shows it again.
        change.WholeBoard = change.Guide = true;
        MarkShown = false;
    }
    // Added after the hand was dealt with: moving the mark alone does not drop a held piece.
    AddCell(change, game.Unmarked);
    AddCell(change, game.Marked);
    if (game.ProgressChanged || game.WrongMovesChanged)
        ShowCounts(change);
    if (game.HistoryChanged)
        change.Texts |= TextHistory;
    if (game.Solved)
        change.Add(Ending());
    return change;
}

// Best results and statistics are looked up by this key, so it takes the real board size and the
// game's rules, never the options for the next game.
TBoardKind TPuzzleTable::KindOfGame() const
{
    return TBoardKind{CurrentGame.ResultedColumns(), CurrentGame.ResultedRows(), CurrentGame.Rules()};
}

TTableChange TPuzzleTable::Ending()
{
    // The picture shows whole: every cell without its frame, and the guide again.
    TTableChange change;
    change.WholeBoard = change.Guide = change.Ending = true;
    change.Texts = TextTime | TextBest;
    const TBoardKind board = KindOfGame();
    const int32_t seconds = PlayingSeconds(CurrentGame);
    const int32_t moves = CurrentGame.MovesCount();
    // Recorded before the best results are read back below, so those already include this game.
    // The texts rely on this when they take the moves and seconds without testing for a value.
    const TBestResults::TBeaten beaten =
        CurrentOptions.Best.Record(board.Columns, board.Rows, moves, seconds, board.Rules);
    CurrentOptions.Statistics.CountFinished(board, moves, seconds);
    // Seconds are widened to 64 bits before they become milliseconds: 65 becomes 65000, shown as
    // "1:05", while a 32-bit product would overflow from 2147484 seconds on.
    std::string text = "The puzzle is solved: " + std::to_string(moves) + " moves, " +
                       std::to_string(CurrentGame.WrongMoves()) + " wrong moves, in " +
                       PlayingTimeText(int64_t{seconds} * 1000) + ".";
    const std::string size = std::to_string(board.Columns) + " x " + std::to_string(board.Rows);
    if (beaten.Moves && beaten.Time)
        text += "\r\nA new best for " + size + ": the fewest moves and the shortest time.";
    else if (beaten.Moves)
        text += "\r\nA new best for " + size + ": the fewest moves.";
    else if (beaten.Time)
        text += "\r\nA new best for " + size + ": the shortest time.";
    const TBestResult best = CurrentOptions.Best.For(board.Columns, board.Rows, board.Rules);
    const auto marked = [](bool isNew) { return std::string(isNew ? " (new)" : ""); };
    LastResults = TGameResults{std::move(text), "Fewest moves: " + std::to_string(*best.Moves) + marked(beaten.Moves),
                               "Shortest time: " + PlayingTimeText(int64_t{*best.Seconds} * 1000) + marked(beaten.Time),
                               size + ", " + GameKindText(board.Rules)};
    return change;
}

std::vector<std::vector<std::string>> TPuzzleTable::StatisticsRows() const
{
    // The leading colons pick the free function; without them the name would mean this member,
    // which takes no arguments.
    return ::StatisticsRows(CurrentOptions.Statistics, CurrentOptions.Best);
}

// The status panel shows the best result, hence its text. LastResults stays, so the results of the
// last finished game can still be shown.
TTableChange TPuzzleTable::ResetStatistics()
{
    CurrentOptions.Statistics = TStatistics();
    CurrentOptions.Best = TBestResults();
    TTableChange change;
    change.Texts = TextBest;
    return change;
}

TTableChange TPuzzleTable::Randomize()
{
    if (!HasBoard())
        return {};
    const TGameChange game = CurrentGame.Randomize(CurrentOptions.AllowFlip);
    // Asked after the shuffle, so a game is counted as started only if it is really in play.
    // Shuffling again in mid-game counts another start.
    if (CurrentGame.Stage() == TGameStage::Playing)
        CurrentOptions.Statistics.CountStarted(KindOfGame());
    // The tip first: a shuffle that left every piece home shows the solved tip.
    Tip = TipDrag;
    Cursor = TCell{};
    TTableChange change = Shown(game);
    // Shown asks for the tip only when the board is solved, so the drag tip set above needs its
    // own request.
    change.Texts |= TextTip;
    return change;
}

TTableChange TPuzzleTable::Undo()
{
    if (Paused())
        return {};
    return Shown(CurrentGame.Undo());
}

TTableChange TPuzzleTable::Redo()
{
    if (Paused())
        return {};
    return Shown(CurrentGame.Redo());
}

TTableChange TPuzzleTable::MarkCell(TCell cell)
{
    if (Paused())
        return {};
    TTableChange change = Shown(CurrentGame.MarkCell(cell));
    // Set after Shown, which may just have cleared it. A call that changed nothing leaves the
    // mark's frame as it was.
    if (change.Any())
        MarkShown = true;
    return change;
}

TTableChange TPuzzleTable::Flip(TCell cell, bool horizontally)
{
    if (Paused())
        return {};
    return Shown(horizontally ? CurrentGame.FlipHorizontally(cell) : CurrentGame.FlipVertically(cell));
}

TTableChange TPuzzleTable::Turn(TCell cell, bool clockwise)
{
    if (Paused())
        return {};
    return Shown(CurrentGame.Turn(cell, clockwise));
}

// Ends with the cell in hand for a plain press, ready for CanDrag, and with an empty hand once
// Ctrl, Shift or other keys met a piece that can be picked up. A piece the keyboard carried is put
// back first, with its cells painted.
TTableChange TPuzzleTable::PressPiece(TCell cell, TPress press)
{
    if (Paused())
        return {};
    TTableChange change = DropHand();
    // A press on a piece in place is kept as the hand's cell too: no drop accepts it.
    Held = cell;
    HeldByKeyboard = false;
    if (press == TPress::Plain || !CurrentGame.CanPickUp(cell))
        return change;
    // Ctrl mirrors horizontally, Shift vertically.
    if (press == TPress::Ctrl || press == TPress::Shift)
        change.Add(Flip(cell, press == TPress::Ctrl));
    // The flip empties the hand only if it changed the board, and other keys never reach it, so
    // the hand is emptied here for both; otherwise a drag could start from this press.
    Held.reset();
    return change;
}

bool TPuzzleTable::CanDrag() const
{
    // The piece is tested again because PressPiece also keeps cells whose piece cannot be picked
    // up.
    return !Paused() && Held && !HeldByKeyboard && CurrentGame.CanPickUp(*Held);
}

bool TPuzzleTable::AcceptsDrop(TCell cell) const
{
    return !Paused() && Held && CurrentGame.AcceptsDrop(*Held, cell);
}

// Moves a single mark, DropTarget or HintHome, and asks for painting where it was and where it is
// now. While the pointer stays within one cell the mark is equal and nothing is painted.
TTableChange TPuzzleTable::MoveMark(std::optional<TCell>& mark, std::optional<TCell> cell)
{
    TTableChange change;
    if (cell == mark)
        return change;
    AddCell(change, mark);
    mark = cell;
    AddCell(change, mark);
    return change;
}

TTableChange TPuzzleTable::DragOver(std::optional<TCell> cell)
{
    // The cell a drop would go to is framed.
    return MoveMark(DropTarget, cell && AcceptsDrop(*cell) ? cell : std::nullopt);
}

TTableChange TPuzzleTable::DropOn(TCell cell)
{
    // The frame goes even if the drop is refused. The hand is kept then, as only a change of the
    // board empties it.
    TTableChange change = MoveMark(DropTarget, std::nullopt);
    if (!AcceptsDrop(cell))
        return change;
    // The game reads the held cell before Shown empties the hand, so the drop has to be complete
    // by then.
    change.Add(Shown(CurrentGame.Drop(*Held, cell)));
    return change;
}

// A carried piece is drawn at the cursor, so the cursor stays visible while the keyboard holds
// one, even without focus.
bool TPuzzleTable::CursorShown() const
{
    return (KeyboardFocus && KeyboardInUse) || KeyboardHolds();
}

TTableChange TPuzzleTable::MoveCursor(int32_t columns, int32_t rows)
{
    TTableChange change;
    if (!HasBoard() || Paused())
        return change;
    // Steps past the edge stop there: with 7 columns, one step right from column 6 gives 7,
    // clamped to 6, and nothing changes. The board test above matters, since std::clamp requires
    // an upper bound not below the lower one.
    const TCell moved{std::clamp(Cursor.Column + columns, 0, CurrentGame.ResultedColumns() - 1),
                      std::clamp(Cursor.Row + rows, 0, CurrentGame.ResultedRows() - 1)};
    if (moved == Cursor)
        return change;
    AddCell(change, Cursor);
    AddCell(change, moved);
    Cursor = moved;
    return change;
}

// One key does three things: with nothing held by the keyboard it picks up, on the cell the piece
// came from it puts it back, and elsewhere it drops. A refused drop keeps the piece in hand.
TTableChange TPuzzleTable::PickUpOrDropAtCursor()
{
    if (Paused())
        return {};
    if (!KeyboardHolds()) {
        if (!CurrentGame.CanPickUp(Cursor))
            return {};
        // Lets go of a cell the pointer may still hold before the keyboard takes over.
        TTableChange change = DropHand();
        Held = Cursor;
        HeldByKeyboard = true;
        AddCell(change, Cursor);
        return change;
    }
    if (*Held == Cursor)
        return CancelPickUp();
    if (!CurrentGame.AcceptsDrop(*Held, Cursor))
        return {};
    return Shown(CurrentGame.Drop(*Held, Cursor));
}

// A piece held by the pointer is left alone; its drag is not the keyboard's to cancel.
TTableChange TPuzzleTable::CancelPickUp()
{
    if (!KeyboardHolds())
        return {};
    return DropHand();
}

// Mirrors the piece lying under the cursor, not one being carried over it; if the board changes,
// Shown puts the carried one back.
TTableChange TPuzzleTable::FlipAtCursor(bool horizontally)
{
    return Flip(Cursor, horizontally);
}

TTableChange TPuzzleTable::TurnAtCursor(bool clockwise)
{
    return Turn(Cursor, clockwise);
}

TTableChange TPuzzleTable::SetKeyboardFocus(bool focused)
{
    TTableChange change;
    if (KeyboardFocus == focused)
        return change;
    KeyboardFocus = focused;
    AddCell(change, Cursor);
    return change;
}

TTableChange TPuzzleTable::SetKeyboardInUse(bool inUse)
{
    TTableChange change;
    // Played with the pointer: the cursor goes until a key is used, unless it carries a piece.
    if (KeyboardInUse == inUse || (!inUse && KeyboardHolds()))
        return change;
    KeyboardInUse = inUse;
    AddCell(change, Cursor);
    return change;
}

TTableChange TPuzzleTable::PointAt(TCell cell)
{
    Position = cell;
    TTableChange change;
    change.Texts = TextPosition;
    return change;
}

// Tells where the piece belongs, not where it lies, counting from one: home column 2, row 0,
// mirrored horizontally, gives "Column 3; Row 1; Flip horiz YES; Flip vert NO". The cell must be
// on the board, as it is not checked here.
std::string TPuzzleTable::HintText(TCell cell) const
{
    const TPiece& piece = CurrentGame.PieceAt(cell);
    return "Column " + std::to_string(piece.HomeColumn + 1) + "; Row " + std::to_string(piece.HomeRow + 1) +
           "; Flip horiz " + YesNo(piece.FlipHorizontal) + "; Flip vert " + YesNo(piece.FlipVertical);
}

TTableChange TPuzzleTable::ShowHintHome(std::optional<TCell> cell)
{
    // Stays empty for no cell or one off the board, which takes the present hint away.
    std::optional<TCell> home;
    if (cell && CurrentGame.IsOnBoard(*cell)) {
        const TPiece& piece = CurrentGame.PieceAt(*cell);
        home = TCell{piece.HomeColumn, piece.HomeRow};
    }
    return MoveMark(HintHome, home);
}

TTableChange TPuzzleTable::SetPlayerAway(bool away)
{
    CurrentGame.SetPlayerAway(away);
    return {};
}

TTableChange TPuzzleTable::Tick(int64_t sinceInput)
{
    // Set before the clock is asked, because a long time without input stops it, and a standing
    // clock needs no new text.
    CurrentGame.SetTimeSinceInput(sinceInput);
    TTableChange change;
    if (CurrentGame.ClockRunning())
        change.Texts = TextTime;
    return change;
}

TTableChange TPuzzleTable::Pause()
{
    // Only a game in play can pause, and a second pause changes nothing.
    if (CurrentGame.Stage() != TGameStage::Playing || CurrentGame.Paused())
        return {};
    CurrentGame.SetPaused(true);
    // Nothing of the picture shows: not the piece in hand, not a drag's target.
    TTableChange change = DropHand();
    DropTarget.reset();
    HintHome.reset();
    change.WholeBoard = true;
    // Tip itself is not touched: TipText puts the pause text in its place while paused, so the
    // earlier tip returns with Resume.
    change.Texts = TextTip | TextTime;
    return change;
}

TTableChange TPuzzleTable::Resume()
{
    if (!CurrentGame.Paused())
        return {};
    CurrentGame.SetPaused(false);
    TTableChange change;
    change.WholeBoard = true;
    change.Texts = TextTip | TextTime;
    return change;
}

TFrame TPuzzleTable::FrameOf(TCell cell) const
{
    // A finished game shows its picture whole.
    if (CurrentGame.Stage() == TGameStage::Finished)
        return TFrame::None;
    // The order of the tests decides: a finished game would otherwise show every piece framed as
    // in place, and a marked piece that is in place shows as placed, not marked.
    if (CurrentGame.IsPieceInPlace(cell))
        return TFrame::InPlace;
    if (MarkShown && cell == CurrentGame.MarkedCell())
        return TFrame::Marked;
    return CurrentOptions.Game.LightGrid ? TFrame::Light : TFrame::Dark;
}

// The flips are hidden only in the look; the piece keeps them, and HintText still tells them. Its
// turn is passed on as it is, at home or not.
TPieceLook TPuzzleTable::LookOf(TCell cell) const
{
    const TPiece& piece = CurrentGame.PieceAt(cell);
    // A piece at home shows unmirrored, whatever its flips, unless they must be turned back.
    const bool flipsShow = CurrentGame.Rules().TurnBack || !CurrentGame.Board().IsAtHome(cell.Column, cell.Row);
    return TPieceLook{TCell{piece.HomeColumn, piece.HomeRow}, piece.FlipHorizontal && flipsShow,
                      piece.FlipVertical && flipsShow, piece.Turn};
}

TPuzzleCellLook TPuzzleTable::PuzzleCell(TCell cell) const
{
    TPuzzleCellLook look;
    look.Piece = LookOf(cell);
    look.Frame = FrameOf(cell);
    if (KeyboardHolds()) {
        // With the piece taken from column 1 and the cursor at column 3, column 1 is hatched and
        // column 3 shows the piece over its own. Before the cursor moves, the cell is only
        // hatched.
        look.Hatched = cell == *Held;
        if (cell == Cursor && cell != *Held)
            look.Carried = LookOf(*Held);
    }
    // Comparing a cell with an empty optional gives false, so without a target no cell is framed;
    // the hinted home works the same way.
    look.DropTarget = cell == DropTarget;
    look.Cursor = cell == Cursor && CursorShown();
    return look;
}

TOriginalCellLook TPuzzleTable::OriginalCell(TCell cell) const
{
    return TOriginalCellLook{FrameOf(cell), cell == HintHome};
}

std::string TPuzzleTable::Caption() const
{
    if (!Title)
        return "Tessarine game";
    return Title->empty() ? std::string("Tessarine") : "Tessarine - " + *Title;
}

std::string TPuzzleTable::TipText() const
{
    return CurrentGame.Paused() ? TipPaused : Tip;
}

std::string TPuzzleTable::MovesText() const
{
    return CountsShown ? "You have made " + std::to_string(CurrentGame.MovesCount()) + " moves." : std::string();
}

std::string TPuzzleTable::WrongMovesText() const
{
    return CountsShown ? "You have made " + std::to_string(CurrentGame.WrongMoves()) + " wrong moves."
                       : std::string();
}

std::string TPuzzleTable::RemainingText() const
{
    // Before the first play the count would be zero and read as solved, so nothing is shown until
    // the counts are.
    if (!CountsShown)
        return std::string();
    const int32_t remaining = CurrentGame.CountRemainingPieces();
    if (remaining == 0)
        return "The puzzle is solved.";
    return "There are " + std::to_string(remaining) + " pieces remaining to be placed correctly.";
}

std::string TPuzzleTable::TimeText() const
{
    const TGameStage stage = CurrentGame.Stage();
    const bool timed = stage == TGameStage::Playing || stage == TGameStage::Finished;
    return timed ? "Time: " + PlayingTimeText(CurrentGame.PlayingTime()) : std::string();
}

std::string TPuzzleTable::BestText() const
{
    if (!HasBoard())
        return std::string();
    const TBoardKind board = KindOfGame();
    const TBestResult best = CurrentOptions.Best.For(board.Columns, board.Rows, board.Rules);
    // Either figure may be missing on its own. With 5 moves and 65 seconds the text is "Best: 5
    // moves, 1:05", with the time alone "Best: 1:05"; the comma appears only between two.
    if (!best.Moves && !best.Seconds)
        return "Best: none yet";
    std::string text = "Best:";
    if (best.Moves)
        text += " " + std::to_string(*best.Moves) + " moves";
    if (best.Seconds)
        text += std::string(best.Moves ? "," : "") + " " + PlayingTimeText(int64_t{*best.Seconds} * 1000);
    return text;
}

std::string TPuzzleTable::PositionText() const
{
    return Position ? CellText(*Position) : std::string();
}
