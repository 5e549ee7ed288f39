#pragma once

#include "game/core/BestResults.h"
#include "game/core/BoardCut.h"
#include "game/core/Game.h"
#include "game/core/GameFile.h"
#include "gui/MemIniFile.h"
#include "system/StoredValues.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The texts the game shows.
extern const char TipLoad[];
extern const char TipRandomize[];
extern const char TipDrag[];
extern const char SaveQuestion[];
extern const char TipPaused[];

// The texts of the status panel and the window, by what they show.
enum TTableText : uint16_t {
    TextTip = 1 << 0,
    TextCounts = 1 << 1,   // the moves, the wrong moves and the pieces remaining
    TextTime = 1 << 2,
    TextBest = 1 << 3,
    TextCutNote = 1 << 4,
    TextPosition = 1 << 5, // the cell under the pointer or the cursor
    TextHistory = 1 << 6,  // what can be undone and redone
    TextCaption = 1 << 7,
    TextChoices = 1 << 8,  // the counts and the check boxes as the table holds them
    TextAll = (1 << 9) - 1,
};

// What one entry of the table changed: the window shows that, and nothing else changed.
struct [[nodiscard]] TTableChange {
    // Cells painted again in both views: their pieces, frames and marks.
    TCellList Cells;
    // Every cell of both views painted again.
    bool WholeBoard = false;
    // The texts to set again (TTableText).
    uint16_t Texts = 0;
    // The player brought the last piece home: once the rest is shown, the
    // window celebrates and shows the results (TPuzzleTable::Results).
    bool Ending = false;
    // The original view is shown or hidden (GuideShown says which).
    bool Guide = false;
    // The views are to be cut again from the picture (the window decodes it, then Recut).
    bool CutAgain = false;

    bool Any() const { return !Cells.Empty() || WholeBoard || Texts != 0 || Ending || CutAgain || Guide; }
    void Add(const TTableChange& other);
};

// How a cell's frame is drawn; none while a finished picture shows whole.
enum class TFrame { None, Dark, Light, InPlace, Marked };

// A piece as it shows: which part of the picture, mirrored how, then turned
// by how many quarter turns clockwise.
struct TPieceLook {
    TCell Home;
    bool FlipHorizontal = false;
    bool FlipVertical = false;
    uint8_t Turn = 0;

    bool operator==(const TPieceLook&) const = default;
};

// Everything a cell of the puzzle view shows, in the order it is drawn.
struct TPuzzleCellLook {
    TPieceLook Piece;
    TFrame Frame = TFrame::None;
    // The keyboard took the piece in hand from here: the place shows hatched.
    bool Hatched = false;
    // The piece the keyboard carries, shown over this cell.
    std::optional<TPieceLook> Carried;
    // A drag would drop here.
    bool DropTarget = false;
    // The keyboard's cursor.
    bool Cursor = false;

    bool operator==(const TPuzzleCellLook&) const = default;
};

// Everything a cell of the original view shows over its part of the picture.
struct TOriginalCellLook {
    TFrame Frame = TFrame::None;
    // The home of the piece whose hint shows.
    bool HintHome = false;

    bool operator==(const TOriginalCellLook&) const = default;
};

// The results of a finished game, as the results window shows them.
struct TGameResults {
    // "The puzzle is solved: 5 moves, 1 wrong moves, in 1:05." and, on a line
    // of its own, what it beat ("A new best for 7 x 7: the fewest moves.").
    std::string Summary;
    // The best results of the board's size and kind, the new ones marked:
    // "Fewest moves: 5 (new)" and "Shortest time: 1:05".
    std::string BestMoves;
    std::string BestTime;
    // "7 x 7, plain"
    std::string Board;
};

// A game file read and checked, not yet played: it becomes the game only
// with its picture cut (TPuzzleTable::LoadGame).
struct TLoadedGame {
    TGame Game;
    TGameSettings Settings;
};

// The table the game is played on: between the game's rules (TGame) and the
// window. It owns the game, the options with the best results, the picture's
// title, the cut of the picture into the board and the views, and the
// player's hand (the piece held, by a drag or the keyboard, the drop target,
// the hinted home, the cursor). It decides what the window shows: each entry
// returns what changed, and the looks and texts say how it shows. It draws
// nothing and knows no window.
class TPuzzleTable {
public:
    // The options stand for a first start (the picture and last game titles
    // are the folders the dialogs begin in).
    TPuzzleTable(TOptions defaults, TRandomSource random = {}, TTimeSource time = {});

    const TGame& Game() const { return CurrentGame; }
    const TOptions& Options() const { return CurrentOptions; }
    const std::string& PictureTitle() const { return CurrentOptions.Game.PictureTitle; }
    const std::string& LastGameTitle() const { return CurrentOptions.LastGameTitle; }
    // Whether a picture is cut into a board on the table.
    bool HasBoard() const { return CurrentGame.HasBoard(); }
    // How the views show the board; empty without one.
    const TBoardCut& Cut() const { return CurrentCut; }

    // The choices of the status panel.
    TTableChange SetAllowFlip(bool allow);
    TTableChange SetLightGrid(bool light);
    TTableChange SetKeepProportions(bool keep);
    // The kind of the next new game: it takes effect when a picture is cut into one.
    TTableChange SetTurnBack(bool turnBack);
    TTableChange SetAllowTurning(bool allow);
    TTableChange SetWithoutGuide(bool without);
    // Whether the original view shows: not while a game without the guide is played.
    bool GuideShown() const;

    // The question before the game is replaced or the window closes; none
    // when nothing is left to save, or to play: a finished game is in the records.
    std::optional<std::string> SaveQuestionText() const;
    // Whether there is a game that could be saved and loaded back.
    bool CanSave() const;

    // A new game from a picture of the given upright size, by the counts chosen.
    TBoardCut CutNewGame(int32_t pictureWidth, int32_t pictureHeight, const TViewAreas& areas,
                         TGridSize chosen) const;
    // The cut made the views: every piece home, nothing played.
    TTableChange StartNewGame(const TBoardCut& cut, TGridSize chosen, const std::string& pictureTitle);

    // The game's picture cut again for other views: the board stays.
    TBoardCut CutAgain(int32_t pictureWidth, int32_t pictureHeight, const TViewAreas& areas) const;
    TTableChange Recut(const TBoardCut& cut);

    // A game file, read aside: the counts chosen stand for those it lacks.
    // Nothing when it is refused (reported with its first fault).
    std::optional<TLoadedGame> ReadGame(const TMemIniFile& ini, TGridSize chosen,
                                        const TRefusedValueReport& report) const;
    TBoardCut CutLoadedGame(const TLoadedGame& loaded, int32_t pictureWidth, int32_t pictureHeight,
                            const TViewAreas& areas) const;
    // The game read, with its picture cut, replaces the game on the table.
    TTableChange LoadGame(TLoadedGame loaded, const TBoardCut& cut, const std::string& fileName);
    void WriteGame(TMemIniFile& ini) const;
    // A board put on the table in place of the game's, of its kind, as a game file
    // restores it, with the picture and its cut kept: nothing to save, and the
    // counts shown as they were. std::invalid_argument for a board of another
    // size than the cut's, or one that does not hold each piece once.
    TTableChange RestoreBoard(const TBoard& board, int32_t moves, int32_t wrongMoves);
    // The game was written to the file: nothing is left to save.
    TTableChange GameSaved(const std::string& fileName);

    // The options file; the counts chosen are those the panel shows, and the
    // window's place is as it is now (none before it was shown).
    TTableChange ReadOptions(const TMemIniFile& ini, TGridSize chosen, const TRefusedValueReport& report);
    void WriteOptions(TMemIniFile& ini, TGridSize chosen, std::optional<TWindowPlacement> window,
                      bool maximized) const;

    // Playing.
    TTableChange Randomize();
    TTableChange Undo();
    TTableChange Redo();
    TTableChange MarkCell(TCell cell);
    TTableChange Flip(TCell cell, bool horizontally);
    // Turns the piece of a cell by its game's step (the wheel over it).
    TTableChange Turn(TCell cell, bool clockwise);

    // The player's hand: the cell a piece was taken from, by the pointer
    // (the last left press, which a drag drops from) or by the keyboard.
    // Either drops it; taking one up puts back the one held the other way.
    std::optional<TCell> HeldCell() const { return Held; }
    bool KeyboardHolds() const { return Held && HeldByKeyboard; }
    // A left press on a cell: a plain one takes its piece for a drag, with
    // Ctrl or Shift alone it mirrors the piece instead; any other keys do nothing.
    enum class TPress { Plain, Ctrl, Shift, Other };
    TTableChange PressPiece(TCell cell, TPress press);
    // Whether the pointer holds a piece that can be dragged.
    bool CanDrag() const;
    bool AcceptsDrop(TCell cell) const;
    TTableChange DragOver(std::optional<TCell> cell);
    TTableChange DropOn(TCell cell);

    // The keyboard's cursor, shown while the view has the focus and the keyboard is in use.
    TCell CursorCell() const { return Cursor; }
    TTableChange MoveCursor(int32_t columns, int32_t rows);
    TTableChange PickUpOrDropAtCursor();
    TTableChange CancelPickUp();
    TTableChange FlipAtCursor(bool horizontally);
    TTableChange TurnAtCursor(bool clockwise);
    TTableChange SetKeyboardFocus(bool focused);
    TTableChange SetKeyboardInUse(bool inUse);

    // The cell under the pointer, as the status panel tells it.
    TTableChange PointAt(TCell cell);
    // The hint of where the piece of a cell belongs, and its home framed in the original view.
    std::string HintText(TCell cell) const;
    TTableChange ShowHintHome(std::optional<TCell> cell);

    // The results of the game finished last; empty before one.
    const TGameResults& Results() const { return LastResults; }
    // The statistics window's rows (StatisticsRows).
    std::vector<std::vector<std::string>> StatisticsRows() const;
    // Every game's statistics and best results gone.
    TTableChange ResetStatistics();

    // The player left the game (its window inactive, minimised or hidden) or came back.
    TTableChange SetPlayerAway(bool away);
    // A second went by, so long after the player's last input: the running
    // clock's text; long without input, the clock stands.
    TTableChange Tick(int64_t sinceInput = 0);
    // A pause of a game in play: the clock stands and both views are covered
    // until it goes on; nothing on the board can be played meanwhile.
    TTableChange Pause();
    TTableChange Resume();
    bool Paused() const { return CurrentGame.Paused(); }

    // How a cell shows, in either view.
    TPuzzleCellLook PuzzleCell(TCell cell) const;
    TOriginalCellLook OriginalCell(TCell cell) const;

    // The texts.
    std::string Caption() const;
    std::string TipText() const;
    std::string MovesText() const;
    std::string WrongMovesText() const;
    std::string RemainingText() const;
    std::string TimeText() const;
    std::string BestText() const;
    const std::string& CutNote() const { return Note; }
    std::string PositionText() const;

private:
    TTableChange Shown(const TGameChange& change);
    TTableChange Ending();
    TBoardKind KindOfGame() const;
    TTableChange DropHand();
    void ShowCounts(TTableChange& change);
    void AddCell(TTableChange& change, std::optional<TCell> cell) const;
    TTableChange MoveMark(std::optional<TCell>& mark, std::optional<TCell> cell);
    // Everything shown anew for another board, with the hand empty.
    TTableChange NewBoard(const TBoardCut& cut);
    // Every view and text as the state is: after a load and a new cut.
    static TTableChange Everything();
    TFrame FrameOf(TCell cell) const;
    // A game whose pieces turn by quarters needs square cells.
    bool SquareCells(const TGame& game) const;
    TPieceLook LookOf(TCell cell) const;
    bool CursorShown() const;

    TGame CurrentGame;
    TOptions CurrentOptions;
    TBoardCut CurrentCut;

    // The hand.
    TCell Cursor;
    std::optional<TCell> Held;
    bool HeldByKeyboard = false;
    std::optional<TCell> DropTarget;
    std::optional<TCell> HintHome;
    bool KeyboardFocus = false;
    bool KeyboardInUse = true;

    // What the status panel shows besides the game's own figures.
    const char* Tip = TipLoad;
    bool CountsShown = false;
    std::string Note;
    std::optional<TCell> Position;
    // None before a picture: the window's first caption.
    std::optional<std::string> Title;
    // The marked cell is framed so until its frames are drawn again.
    bool MarkShown = false;
    TGameResults LastResults;
};
