#pragma once

#include "game/core/PuzzleTable.h"
#include "game/core/WindowArrangement.h"
#include "gui/ExtCtrls.h"
#include "gui/StdCtrls.h"
#include "pictures/PictureDecoders.h"

#include <functional>
#include <memory>
#include <optional>

class TForm;
class TBitmap;

// The two views of the board in their group boxes: the original picture with
// its grid, and the puzzle the player plays on. They paint themselves from
// the table, and turn the pointer and the keys into its entries; what an
// entry changed goes to the window's show.
class TBoardViews {
public:
    using TShow = std::function<void(const TTableChange& change)>;
    TBoardViews(TForm& form, TPuzzleTable& table, TShow show);
    // The views outlive this as children of the form: what they still get as
    // the form goes (the focus leaving) must reach nothing of this.
    ~TBoardViews();
    TBoardViews(const TBoardViews&) = delete;
    TBoardViews& operator=(const TBoardViews&) = delete;

    // The group boxes take the room the arrangement gives; views without a
    // board fill theirs, while a board's views keep their cut until it is made again.
    void Arrange(const TViewArrangement& views);
    // The room of each view, in pixels, and the box a picture is decoded for: the larger of the two.
    TViewAreas Areas() const;
    TFitBox FitBox() const;

    // The fitted pictures of a cut, made aside: the views show them only once Put.
    struct TPictures {
        std::unique_ptr<TBitmap> Puzzle;
        std::unique_ptr<TBitmap> Original;
    };
    static TPictures Resample(const TPixels& picture, const TBoardCut& cut);
    void Put(TPictures pictures);

    // What a change of the table names is painted again.
    void Repaint(const TTableChange& change);
    // Whether the window is one of the two views.
    bool IsView(HWND window) const;
    // The finished picture celebrated over the puzzle view while its results
    // show: step by step when it moves (Celebrate, then Step until it gives
    // false), standing still when the system's animations are off. When the
    // player goes on, the picture shows whole.
    bool Celebrate();
    bool Step();
    void EndCelebration();

    TGroupBox* OriginalPictureGroupBox = nullptr;
    TImage* OriginalPictureImage = nullptr;
    TGroupBox* PuzzlePictureGroupBox = nullptr;
    TPaintBox* PuzzlePictureImage = nullptr;
    // The fitted picture in its home order, which the puzzle view's pieces are copied from.
    TImage* BackupPictureImage = nullptr;

private:
    void PuzzlePictureImageMouseMove(TShiftState Shift, int X, int Y);
    void PuzzlePictureImageMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    void PuzzlePictureImageKeyDown(WORD& Key, TShiftState Shift);
    // A drag over, or a drop on, a cell of either view: the same cell of the board.
    void DragOverCell(TCell cell, TDragState State, bool& Accept);
    void DropOnCell(TCell cell);
    void UpdatePuzzleCursor(TCell cell);
    int MarkWidth() const;

    TPuzzleTable& Table;
    TShow Show;
    // The celebration's step; none while there is none to show.
    std::optional<int> Celebration;
};
