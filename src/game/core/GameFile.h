#pragma once

#include "game/core/BestResults.h"
#include "game/core/Game.h"
#include "game/core/WindowArrangement.h"
#include "gui/MemIniFile.h"
#include "system/StoredValues.h"

#include <cstdint>
#include <optional>
#include <string>

// Game files and the options file: one section "TessarineGame" in both, its
// first four keys written and read alike ("ColumnsCount", "RowsCount",
// "LightGrid", "PictureTitle"). A game file then holds the board's size in
// use and the counters, then the playing time in seconds ("PlayingTime", a
// key that readers of the older files pass over, 0 when missing), and the
// section "Map" with four keys for each cell
// n = row x columns + column, counted row by row from 0: "C" n and "R" n the
// home column and row of the piece in the cell, "FH" n and "FV" n its flips.
// A game of another kind than the plain one says so in keys after the
// playing time ("TurnBack", "Turning": 1 for quarter turns, 2 for half
// turns, "WithoutGuide"), and a game whose pieces turn gives each cell a key
// "T" n after its flips, its piece's quarter turns clockwise (0 to 3).
// The paths ("PictureTitle", and "LastGameTitle" of the options file) are
// texts as system/StoredValues.h keeps them: a path with a character the code
// page lacks has a key "PictureTitleUtf8" beside.
// A value out of its range is refused and reported: a game file is then not
// loaded at all, while the options file keeps that value's default and is
// read on. Either reports at most one refusal, its first, so that a file of
// bad values cannot bury the player under messages.
extern const char GameSection[];
extern const char MapSection[];
std::string MapKey(const char* prefix, int32_t cell);

// The playing time in whole seconds, as files keep it.
int32_t PlayingSeconds(const TGame& game);

// No game file or options file the game writes comes near this size: a
// 30 x 30 game takes some 45 kB, the options with every best result some
// 35 kB. A larger file is refused before it is read.
constexpr uint64_t LargestGameFile = uint64_t{1} << 20;
constexpr uint64_t LargestOptionsFile = uint64_t{1} << 20;

// The longest path a stored file keeps.
constexpr int MaxStoredPathLength = 259;

// What a game file keeps besides the game: the window's choices.
struct TGameSettings {
    bool LightGrid = false;
    std::string PictureTitle;

    bool operator==(const TGameSettings&) const = default;
};

// What the options file keeps besides the chosen counts. Whether the cut
// keeps the picture's proportions is a key after the last game's,
// "KeepProportions". The best results are a section of their own,
// "BestResults", with the keys "Moves" and "Seconds" followed by the
// columns, "x" and the rows ("Moves7x7"), and for a game of another kind
// than the plain one "-" and its letters: "B" turned back, "Q" quarter
// turns, "H" half turns, "G" without the guide ("Moves7x7-BQ"); the window's size and place
// another, "Window" ("Left", "Top", "Width", "Height", "Maximized").
struct TOptions {
    TGameSettings Game;
    bool AllowFlip = false;
    std::string LastGameTitle;
    TBestResults Best;
    TStatistics Statistics;
    bool KeepProportions = false;
    // The kind of the next new game, keys after "KeepProportions":
    // "TurnBack", "AllowTurning", "WithoutGuide".
    bool TurnBack = false;
    bool AllowTurning = false;
    bool WithoutGuide = false;
    // None before the window was first closed.
    std::optional<TWindowPlacement> Window;
    bool Maximized = false;
};
extern const char BestResultsSection[];
extern const char WindowSection[];
// The games of each board size and kind, a section of its own:
// "Started", "Finished", "TotalMoves" and "TotalSeconds" followed by the
// board as the best results name it.
extern const char StatisticsSection[];

// The four shared keys: the chosen counts into the game, the rest into the settings.
void ReadGridSettings(const TStoredValueReader& reader, TGame& game, TGameSettings& settings);
void WriteGridSettings(TMemIniFile& ini, TGridSize chosen, const TGameSettings& settings);

// Reads a game, all or nothing: the game's chosen counts and the settings are
// the defaults. False when the file is refused, reported once with its first
// fault, and the game and the settings then stay as they were: a file whose
// section "TessarineGame" lacks the picture or the board's size is no game
// file ("The file is no game file."), a value out of its range is refused,
// and so is a map whose cells would not hold each piece once ("Invalid map.").
bool ReadGameFile(const TMemIniFile& ini, TGame& game, TGameSettings& settings, const TRefusedValueReport& report);
// Writes the game; the map of an earlier, larger board goes.
void WriteGameFile(TMemIniFile& ini, const TGame& game, const TGameSettings& settings);

// An empty last game keeps the default. Only the first refusal is reported.
void ReadOptionsFile(const TMemIniFile& ini, TGame& game, TOptions& options, const TRefusedValueReport& report);
// The chosen counts are those the panel shows.
void WriteOptionsFile(TMemIniFile& ini, TGridSize chosen, const TOptions& options);
