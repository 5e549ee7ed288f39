#pragma once

#include "game/core/PuzzleTable.h"
#include "gui/Graphics.h"

#include <windows.h>

// The two views painted from the table, each cell as its look says: the
// puzzle view's pieces copied from the fitted picture in their home order
// (mirrored as they show), the original view's grid over its picture, and
// the marks that come and go over both. Marks are markWidth pixels wide.
void PaintPuzzleCells(HDC dc, const RECT& area, const TPuzzleTable& table, const TBitmap& picture, int markWidth);
void PaintOriginalCells(HDC dc, const RECT& area, const TPuzzleTable& table, int markWidth);

// A piece as it shows, copied from the fitted picture to a place of a bitmap:
// mirrored, then turned (a quarter turn needs square cells).
void CopyPiece(TBitmap& target, int left, int top, const TBitmap& picture, const TViewCut& cut,
               const TPieceLook& piece);

// A finished picture celebrated: a golden frame round the view, and at the
// steps before the last, stars that rise and fade over it.
constexpr int CelebrationSteps = 24;
void PaintCelebration(HDC dc, const RECT& view, int step, int markWidth);
