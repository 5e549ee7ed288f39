// The kinds of game beside the plain one: pieces that must be turned back,
// pieces that turn by quarters or halves, and the files that keep them.
#include "Boards.h"
#include "game/core/BoardCut.h"
#include "game/core/Game.h"
#include "game/core/GameFile.h"
#include "text/TextCodePage.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

const TGameRules TurnBack{true, TTurning::None, false};
const TGameRules Quarters{false, TTurning::Quarter, false};
const TGameRules Halves{false, TTurning::Half, false};
const TGameRules BackAndQuarters{true, TTurning::Quarter, false};

// The 3 x 2 board whose top row holds the homes 1, 2, 0; the bottom row is home.
const TBoard Cycle = BoardOf({{{1, 0}, {2, 0}, {0, 0}}, {{0, 1}, {1, 1}, {2, 1}}});

TGame GameOf(TBoard board, const TGameRules& rules)
{
    TGame game;
    game.RestoreGame(board, 0, 0, 0, rules);
    return game;
}

// Answers the draws it is given in turn, then 0.
struct ScriptedSource {
    std::vector<int> Draws;
    size_t Next = 0;
    int operator()(int n) { return Next < Draws.size() ? Draws[Next++] % n : 0; }
};

} // namespace

// Whether a piece at its home is in place, by the rules of its game.
struct PlaceCase {
    const char* Name;
    TGameRules Rules;
    TPiece Piece; // lying in cell (1, 1), its home unless said
    bool InPlace;
};

void PrintTo(const PlaceCase& c, std::ostream* out)
{
    *out << c.Name;
}

class PlaceRule : public testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceRule, DecidesWhatIsInPlaceAndSoWhatCanBePlayedAndWhatRemains)
{
    const PlaceCase& c = GetParam();
    TBoard board = BoardOf({{{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}});
    board.Pieces[1][1] = c.Piece;
    TGame game = GameOf(board, c.Rules);
    EXPECT_EQ(game.IsPieceInPlace({1, 1}), c.InPlace);
    EXPECT_EQ(game.CanPickUp({1, 1}), !c.InPlace);
    EXPECT_EQ(game.CountRemainingPieces(), c.InPlace ? 0 : 1);
    EXPECT_EQ(game.Stage(), c.InPlace ? TGameStage::Ordered : TGameStage::Playing);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PlaceRule,
    testing::Values(PlaceCase{"PlainMirroredAtHome", {}, {1, 1, 1, 1, 0}, true},
                    PlaceCase{"TurnBackUnmirrored", TurnBack, {1, 1, 0, 0, 0}, true},
                    PlaceCase{"TurnBackMirroredLeftToRight", TurnBack, {1, 1, 1, 0, 0}, false},
                    PlaceCase{"TurnBackMirroredTopToBottom", TurnBack, {1, 1, 0, 1, 0}, false},
                    PlaceCase{"QuartersUpright", Quarters, {1, 1, 0, 0, 0}, true},
                    PlaceCase{"QuartersTurned", Quarters, {1, 1, 0, 0, 1}, false},
                    // Without turning back, a mirrored piece at home still counts, turned or not.
                    PlaceCase{"QuartersUprightMirrored", Quarters, {1, 1, 1, 0, 0}, true},
                    PlaceCase{"HalvesUpsideDown", Halves, {1, 1, 0, 0, 2}, false},
                    PlaceCase{"BothUprightMirrored", BackAndQuarters, {1, 1, 1, 0, 0}, false},
                    PlaceCase{"BothUprightUnmirrored", BackAndQuarters, {1, 1, 0, 0, 0}, true}),
    [](const testing::TestParamInfo<PlaceCase>& test) { return test.param.Name; });

TEST(GameRules, AMirroredPieceDroppedHomeIsAWrongMoveUntilTurnedBack)
{
    TBoard board = Cycle;
    board.Pieces[1][0].FlipHorizontal = 1; // the piece of (2, 0)
    TGame game = GameOf(board, TurnBack);
    const TGameChange moved = game.Drop({1, 0}, {2, 0});
    EXPECT_EQ(game.MovesCount(), 1);
    EXPECT_EQ(game.WrongMoves(), 1);
    EXPECT_FALSE(game.IsPieceInPlace({2, 0}));
    EXPECT_FALSE(moved.Solved);
    // It can be mirrored where it lies; then it is home, and with the last
    // piece there the mirroring ends the game.
    (void)game.FlipHorizontally({2, 0});
    EXPECT_TRUE(game.IsPieceInPlace({2, 0}));
    EXPECT_EQ(game.MovesCount(), 1);
    (void)game.Drop({0, 0}, {1, 0});
    EXPECT_TRUE(game.IsSolved());
    EXPECT_EQ(game.Stage(), TGameStage::Finished);
}

// A turning piece is mirrored as it shows: its turn goes the other way, and
// each step is undone exactly.
struct TurnCase {
    const char* Name;
    TGameRules Rules;
    uint8_t TurnBefore;
    enum Step { Clockwise, Counterclockwise, FlipHorizontally, FlipVertically } Action;
    TPiece After; // the piece of (0, 0), home (1, 0)
};

void PrintTo(const TurnCase& c, std::ostream* out)
{
    *out << c.Name;
}

class TurningPieces : public testing::TestWithParam<TurnCase> {};

TEST_P(TurningPieces, TurnAndMirrorAsTheyShowAndUndoExactly)
{
    const TurnCase& c = GetParam();
    TBoard board = Cycle;
    board.Pieces[0][0].Turn = c.TurnBefore;
    TGame game = GameOf(board, c.Rules);
    const TPiece before = game.PieceAt({0, 0});
    TGameChange change;
    switch (c.Action) {
    case TurnCase::Clockwise: change = game.Turn({0, 0}, true); break;
    case TurnCase::Counterclockwise: change = game.Turn({0, 0}, false); break;
    case TurnCase::FlipHorizontally: change = game.FlipHorizontally({0, 0}); break;
    case TurnCase::FlipVertically: change = game.FlipVertically({0, 0}); break;
    }
    EXPECT_EQ(game.PieceAt({0, 0}), c.After);
    EXPECT_EQ(game.MovesCount(), 0);
    EXPECT_FALSE(game.GameModified());
    (void)game.Undo();
    EXPECT_EQ(game.PieceAt({0, 0}), before);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, TurningPieces,
    testing::Values(TurnCase{"AQuarterClockwise", Quarters, 3, TurnCase::Clockwise, {1, 0, 0, 0, 0}},
                    TurnCase{"AQuarterBack", Quarters, 0, TurnCase::Counterclockwise, {1, 0, 0, 0, 3}},
                    TurnCase{"AHalf", Halves, 0, TurnCase::Clockwise, {1, 0, 0, 0, 2}},
                    TurnCase{"AHalfBack", Halves, 2, TurnCase::Counterclockwise, {1, 0, 0, 0, 0}},
                    // Mirrored left to right as it shows: the quarter turn goes the other way.
                    TurnCase{"MirroredAcrossAQuarter", Quarters, 1, TurnCase::FlipHorizontally, {1, 0, 1, 0, 3}},
                    // Top to bottom is that and a half turn: never kept as a flag of its own.
                    TurnCase{"MirroredTopToBottom", Quarters, 1, TurnCase::FlipVertically, {1, 0, 1, 0, 1}},
                    TurnCase{"MirroredUpright", Quarters, 0, TurnCase::FlipVertically, {1, 0, 1, 0, 2}},
                    // The plain game keeps its two flags.
                    TurnCase{"PlainTurnsNot", {}, 0, TurnCase::Clockwise, {1, 0, 0, 0, 0}},
                    TurnCase{"PlainMirrorsTopToBottom", {}, 0, TurnCase::FlipVertically, {1, 0, 0, 1, 0}}),
    [](const testing::TestParamInfo<TurnCase>& test) { return test.param.Name; });

TEST(GameRules, APieceTurnedAtHomeIsOutOfPlaceUntilUprightAndThenStays)
{
    TBoard board = Cycle;
    board.Pieces[0][1].Turn = 1; // home, turned a quarter
    TGame game = GameOf(board, Quarters);
    EXPECT_EQ(game.CountRemainingPieces(), 4);
    // Only a turn that takes it into place, or an undo that takes it out, changes the count shown.
    EXPECT_FALSE(game.Turn({0, 1}, true).ProgressChanged);
    EXPECT_FALSE(game.Turn({0, 1}, false).ProgressChanged);
    EXPECT_TRUE(game.Turn({0, 1}, false).ProgressChanged);
    EXPECT_TRUE(game.IsPieceInPlace({0, 1}));
    EXPECT_EQ(game.CountRemainingPieces(), 3);
    EXPECT_TRUE(game.Undo().ProgressChanged);
    EXPECT_EQ(game.CountRemainingPieces(), 4);
    EXPECT_TRUE(game.Redo().ProgressChanged);
    // Upright at home it is in place: it turns no more.
    EXPECT_FALSE(game.Turn({0, 1}, true).Any());
}

struct ShuffleCase {
    const char* Name;
    TTurning Turning;
    bool AllowFlip;
};

void PrintTo(const ShuffleCase& c, std::ostream* out)
{
    *out << c.Name;
}

class TurningShuffle : public testing::TestWithParam<ShuffleCase> {};

TEST_P(TurningShuffle, TurnsEveryPieceByItsStepsAndCountsWhatIsOut)
{
    const ShuffleCase& c = GetParam();
    TGame game;
    (void)game.NewGame(8, 8, TGameRules{false, c.Turning, false});
    (void)game.Randomize(c.AllowFlip);
    std::vector<int> turns(4, 0);
    int32_t outOfPlace = 0;
    for (int32_t r = 0; r < 8; ++r)
        for (int32_t col = 0; col < 8; ++col) {
            const TPiece& piece = game.PieceAt({col, r});
            ++turns[piece.Turn];
            // One form for each look: never mirrored top to bottom.
            EXPECT_EQ(piece.FlipVertical, 0) << TCell{col, r};
            const bool inPlace = piece.HomeColumn == col && piece.HomeRow == r && piece.Turn == 0;
            EXPECT_EQ(game.IsPieceInPlace({col, r}), inPlace) << TCell{col, r};
            outOfPlace += inPlace ? 0 : 1;
        }
    EXPECT_EQ(game.CountRemainingPieces(), outOfPlace);
    if (c.Turning == TTurning::Quarter) {
        for (int turn = 0; turn < 4; ++turn)
            EXPECT_GT(turns[turn], 0) << turn;
    } else {
        EXPECT_EQ(turns[1] + turns[3], 0);
        EXPECT_GT(turns[2], 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, TurningShuffle,
                         testing::Values(ShuffleCase{"Quarters", TTurning::Quarter, false},
                                         ShuffleCase{"QuartersMirrored", TTurning::Quarter, true},
                                         ShuffleCase{"Halves", TTurning::Half, true}),
                         [](const testing::TestParamInfo<ShuffleCase>& test) { return test.param.Name; });

TEST(GameRules, AShuffleDrawsThePlainGamesNumbersFirstThenTheTurns)
{
    // Five passes over a 2 x 1 board with every exchange of a cell with
    // itself (10 pairs of draws), the flips of pieces home are none, then the
    // two turns.
    std::vector<int> draws;
    for (int pass = 0; pass < 5; ++pass)
        draws.insert(draws.end(), {0, 0, 1, 0});
    draws.insert(draws.end(), {3, 1});
    TGame game(ScriptedSource{draws});
    (void)game.NewGame(2, 1, Quarters);
    (void)game.Randomize(true);
    EXPECT_EQ(game.PieceAt({0, 0}), (TPiece{0, 0, 0, 0, 3}));
    EXPECT_EQ(game.PieceAt({1, 0}), (TPiece{1, 0, 0, 0, 1}));
    EXPECT_EQ(game.CountRemainingPieces(), 2);
}

TEST(GameRules, ARestoredGameRefusesTurnsItsPiecesCannotMake)
{
    TBoard board = Cycle;
    board.Pieces[0][0].Turn = 1;
    TGame game;
    EXPECT_THROW(game.RestoreGame(board, 0, 0, 0, Halves), std::invalid_argument);
    EXPECT_THROW(game.RestoreGame(board, 0, 0, 0, {}), std::invalid_argument);
    board.Pieces[0][0].Turn = 0;
    board.Pieces[0][0].FlipVertical = 1;
    EXPECT_THROW(game.RestoreGame(board, 0, 0, 0, Quarters), std::invalid_argument);
    EXPECT_NO_THROW(game.RestoreGame(board, 0, 0, 0, {}));
}

// The kind of a game and its pieces' turns, as its file keeps them.
TEST(GameRulesFile, AGameOfAnotherKindKeepsItInExtraKeysAndComesBackWhole)
{
    TBoard board = Cycle;
    board.Pieces[0][0] = TPiece{1, 0, 1, 0, 3};
    board.Pieces[2][0].Turn = 2;
    TGame written = GameOf(board, TGameRules{true, TTurning::Quarter, true});
    TMemIniFile ini = TMemIniFile::FromText("", Latin1CodePage());
    WriteGameFile(ini, written, TGameSettings{false, "C:\\cat.bmp"});
    const std::vector<std::string> keys = ini.ReadSection(GameSection);
    EXPECT_EQ(std::vector<std::string>(keys.end() - 3, keys.end()),
              (std::vector<std::string>{"TurnBack", "Turning", "WithoutGuide"}));
    EXPECT_EQ(ini.ReadString(GameSection, "Turning", ""), "1");
    const std::vector<std::string> map = ini.ReadSection(MapSection);
    EXPECT_EQ(std::vector<std::string>(map.begin(), map.begin() + 5),
              (std::vector<std::string>{"C0", "R0", "FH0", "FV0", "T0"}));
    EXPECT_EQ(ini.ReadString(MapSection, "T0", ""), "3");

    TGame read;
    TGameSettings settings;
    ASSERT_TRUE(ReadGameFile(TMemIniFile::FromText(ini.GetText(), Latin1CodePage()), read, settings, {}));
    EXPECT_EQ(read.Rules(), written.Rules());
    for (int32_t r = 0; r < 2; ++r)
        for (int32_t c = 0; c < 3; ++c)
            EXPECT_EQ(read.PieceAt({c, r}), written.PieceAt({c, r})) << TCell{c, r};

    // Written over as a plain game, the file keeps none of the other kind's keys.
    WriteGameFile(ini, GameOf(Cycle, {}), TGameSettings{false, "C:\\cat.bmp"});
    EXPECT_FALSE(ini.ValueExists(GameSection, "Turning"));
    EXPECT_FALSE(ini.ValueExists(GameSection, "TurnBack"));
    EXPECT_FALSE(ini.ValueExists(MapSection, "T0"));
}

TEST(GameRulesFile, APlainGamesFileHasNoNewKeysAndAFileWithoutThemIsAPlainGame)
{
    TMemIniFile ini = TMemIniFile::FromText("", Latin1CodePage());
    WriteGameFile(ini, GameOf(Cycle, {}), TGameSettings{});
    EXPECT_EQ(ini.ReadSection(GameSection).size(), 9u);
    EXPECT_EQ(ini.ReadSection(MapSection).size(), 6u * 4u);
    TGame read = GameOf(Cycle, Quarters);
    TGameSettings settings;
    ASSERT_TRUE(ReadGameFile(ini, read, settings, {}));
    EXPECT_EQ(read.Rules(), TGameRules{});
}

struct RefusedTurnCase {
    const char* Name;
    const char* Rules;
    const char* Map;
    const char* Description;
    const char* Key;
};

void PrintTo(const RefusedTurnCase& c, std::ostream* out)
{
    *out << c.Name;
}

class RefusedTurns : public testing::TestWithParam<RefusedTurnCase> {};

TEST_P(RefusedTurns, AreReportedWithTheFirstBadValue)
{
    const RefusedTurnCase& c = GetParam();
    const std::string text = std::string("[TessarineGame]\r\nPictureTitle=C:\\a.bmp\r\nResultedColumns=2\r\n"
                                         "ResultedRows=1\r\n") +
                             c.Rules + "[Map]\r\nC0=0\r\nC1=1\r\n" + c.Map;
    std::vector<std::string> refused;
    TGame read;
    TGameSettings settings;
    EXPECT_FALSE(ReadGameFile(TMemIniFile::FromText(text, Latin1CodePage()), read, settings,
                              [&refused](const TRefusedValue& value) {
                                  refused.push_back(std::string(value.Description) + " " + value.Parameter2);
                              }));
    EXPECT_EQ(refused, (std::vector<std::string>{std::string(c.Description) + " " + c.Key}));
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedTurns,
    testing::Values(RefusedTurnCase{"TurnOutOfRange", "Turning=1\r\n", "T0=4\r\nT1=9\r\n", "Invalid limits.", "T0"},
                    RefusedTurnCase{"AQuarterInAGameOfHalves", "Turning=2\r\n", "T0=2\r\nT1=1\r\n",
                                    "Invalid limits.", "T1"},
                    RefusedTurnCase{"AnUnknownKindOfTurning", "Turning=3\r\n", "", "Invalid limits.", "Turning"},
                    RefusedTurnCase{"MirroredTopToBottomWhileTurning", "Turning=1\r\n", "FV1=TRUE\r\n",
                                    "Invalid map.", ""}),
    [](const testing::TestParamInfo<RefusedTurnCase>& test) { return test.param.Name; });

TEST(BoardCut, SquarePiecesForQuarterTurnsTakeTheSmallerSide)
{
    // 705 x 500 at 7 x 7: pieces of 100 x 71, square at 71; the 4:3 picture
    // fits as 666 x 500: 9 columns of 71 and 7 rows.
    const TBoardCut cut = CutBoard(1600, 1200, {{705, 500}, {310, 250}}, {7, 7}, false, std::nullopt, true);
    EXPECT_EQ(cut.Puzzle, (TViewCut{9, 7, 71, 71}));
    EXPECT_EQ(cut.Note, "");
    // A kept board of square cells stays square, as large as the fitted picture allows.
    const TBoardCut kept = CutBoard(1600, 1200, {{1000, 700}, {310, 250}}, {7, 7}, true, TGridSize{9, 7}, true);
    EXPECT_EQ(kept.Puzzle, (TViewCut{9, 7, 100, 100}));
}
