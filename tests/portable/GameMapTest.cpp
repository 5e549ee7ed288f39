// The arrangement of pieces as game files keep it, and the check that keeps a
// damaged file from making a board that can never be solved.
#include "game/GameMap.h"
#include "gui/MemIniFile.h"
#include "units/BoolText.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Keys as written, in their order, and the same store to read back from.
struct KeyStore {
    std::vector<std::string> Order;
    std::map<std::string, std::string> Values;

    TMapIntWriter IntWriter()
    {
        return [this](const std::string& key, int32_t value) { Put(key, std::to_string(value)); };
    }
    TMapBoolWriter BoolWriter()
    {
        return [this](const std::string& key, bool value) { Put(key, BoolToText(value)); };
    }
    TMapIntReader IntReader(std::vector<std::string>* refused = nullptr)
    {
        return [this, refused](const std::string& key, int32_t minimum, int32_t maximum, int32_t& value) {
            const auto found = Values.find(key);
            if (found == Values.end())
                return;
            const int32_t read = std::stoi(found->second);
            if (read < minimum || read > maximum) {
                if (refused)
                    refused->push_back(key);
                return;
            }
            value = read;
        };
    }
    TMapBoolReader BoolReader()
    {
        return [this](const std::string& key, bool& value) {
            const auto found = Values.find(key);
            if (found != Values.end())
                value = TextToBool(found->second);
        };
    }
    void Put(const std::string& key, const std::string& value)
    {
        Order.push_back(key);
        Values[key] = value;
    }
};

} // namespace

TEST(GameMap, KeysAreNumberedRowByRowInTheirOrder)
{
    TBoard board;
    board.ResetPieces(6, 5);
    board.Pieces[1][1] = TPiece{4, 3, 1, 0};
    board.Pieces[4][3] = TPiece{1, 1, 0, 1};
    KeyStore store;
    WriteBoardMap(board, 6, 5, store.IntWriter(), store.BoolWriter());

    ASSERT_EQ(store.Order.size(), 6u * 5u * 4u);
    EXPECT_EQ(std::vector<std::string>(store.Order.begin(), store.Order.begin() + 8),
              (std::vector<std::string>{"C0", "R0", "FH0", "FV0", "C1", "R1", "FH1", "FV1"}));
    // In a 6-column board the keys numbered 7 are row 1, column 1.
    EXPECT_EQ(store.Values["C7"], "4");
    EXPECT_EQ(store.Values["R7"], "3");
    EXPECT_EQ(store.Values["FH7"], "TRUE");
    EXPECT_EQ(store.Values["FV7"], "FALSE");
    EXPECT_EQ(store.Values["C22"], "1"); // row 3, column 4
    EXPECT_EQ(store.Values["FV22"], "TRUE");
    EXPECT_EQ(store.Order.back(), "FV29");

    TBoard read;
    EXPECT_TRUE(ReadBoardMap(read, 6, 5, store.IntReader(), store.BoolReader()));
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 6; ++c) {
            EXPECT_EQ(read.Pieces[c][r].HomeColumn, board.Pieces[c][r].HomeColumn) << c << "," << r;
            EXPECT_EQ(read.Pieces[c][r].HomeRow, board.Pieces[c][r].HomeRow) << c << "," << r;
            EXPECT_EQ(read.Pieces[c][r].FlipHorizontal, board.Pieces[c][r].FlipHorizontal) << c << "," << r;
            EXPECT_EQ(read.Pieces[c][r].FlipVertical, board.Pieces[c][r].FlipVertical) << c << "," << r;
        }
}

TEST(GameMap, MissingKeysLeaveTheSolvedPieceAndValuesOutOfRangeAreRefused)
{
    KeyStore store;
    store.Values = {{"C0", "1"}, {"C1", "0"}, {"R2", "9"}, {"C3", "-1"}, {"FH4", "true"}, {"FV4", "TRUE"}};
    TBoard board;
    board.Pieces[0][0] = TPiece{3, 3, 1, 1}; // whatever the board held before goes
    std::vector<std::string> refused;
    EXPECT_TRUE(ReadBoardMap(board, 5, 2, store.IntReader(&refused), store.BoolReader()));
    EXPECT_EQ(refused, (std::vector<std::string>{"R2", "C3"}));
    EXPECT_EQ(board.Pieces[0][0].HomeColumn, 1);
    EXPECT_EQ(board.Pieces[0][0].FlipHorizontal, 0);
    EXPECT_EQ(board.Pieces[1][0].HomeColumn, 0);
    EXPECT_EQ(board.Pieces[2][0].HomeRow, 0);
    EXPECT_EQ(board.Pieces[3][0].HomeColumn, 3);
    EXPECT_EQ(board.Pieces[4][0].FlipHorizontal, 0); // only "TRUE" is true
    EXPECT_EQ(board.Pieces[4][0].FlipVertical, 1);
}

TEST(GameMap, ACellNamingAHomeTwiceGivesTheSolvedBoard)
{
    KeyStore store;
    // Cells 0 and 1 both hold the piece of (1, 0); no cell holds that of (0, 0).
    store.Values = {{"C0", "1"}, {"FH3", "TRUE"}};
    TBoard board;
    board.ResultedColumns = board.ResultedRows = 5;
    EXPECT_FALSE(ReadBoardMap(board, 5, 5, store.IntReader(), store.BoolReader()));
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            EXPECT_TRUE(board.IsPieceInPlace(c, r)) << c << "," << r;
            EXPECT_EQ(board.Pieces[c][r].FlipHorizontal, 0);
        }
}

TEST(Board, HoldsEachPieceOnceOnlyForAPermutationOfItsCells)
{
    TBoard board;
    board.ResultedColumns = board.ResultedRows = 5;
    board.ResetPieces(5, 5);
    EXPECT_TRUE(board.HoldsEachPieceOnce(5, 5));
    board.SwapPieces(0, 0, 4, 4);
    EXPECT_TRUE(board.HoldsEachPieceOnce(5, 5));
    board.Pieces[1][1].HomeColumn = 2; // (2, 1) now twice, (1, 1) never
    EXPECT_FALSE(board.HoldsEachPieceOnce(5, 5));
    board.ResetPieces(5, 5);
    board.Pieces[0][0] = TPiece{5, 0, 0, 0}; // outside the 5 x 5 board
    EXPECT_FALSE(board.HoldsEachPieceOnce(5, 5));
    EXPECT_FALSE(board.HoldsEachPieceOnce(31, 5));
}

TEST(BoolText, OnlyTheExactUpperCaseTrueIsTrue)
{
    EXPECT_EQ(BoolToText(true), "TRUE");
    EXPECT_EQ(BoolToText(false), "FALSE");
    EXPECT_TRUE(TextToBool("TRUE"));
    for (const char* text : {"FALSE", "True", "true", "1", "", " TRUE", "TRUE "})
        EXPECT_FALSE(TextToBool(text)) << '"' << text << '"';
}
