// The statistics of each board size and kind of game: what counts as a game
// started and finished, the averages and best results the window shows, and
// the options file's section that keeps them.
#include "Boards.h"
#include "game/core/BestResults.h"
#include "game/core/GameFile.h"
#include "game/core/PuzzleTable.h"
#include "text/TextCodePage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const TBoard OneSwap = BoardOf({{{1, 0}, {0, 0}, {2, 0}}, {{0, 1}, {1, 1}, {2, 1}}});
const TGameRules Quarters{false, TTurning::Quarter, false};

class Statistics : public testing::Test {
protected:
    Statistics() : Played(TOptions{}, [this](int n) { return Draw(n); }, [this] { return Now; }) {}

    // A new 3 x 2 game of the kind the options give, in order.
    void NewGame()
    {
        (void)Played.StartNewGame(TBoardCut{TViewCut{3, 2, 10, 10}, TViewCut{3, 2, 4, 4}, ""}, {5, 5}, "C:\\a.bmp");
    }

    // Shuffled to the board one move from solved, and so started.
    void Shuffle()
    {
        // The first pass exchanges cells (0, 0) and (1, 0); every other draw keeps a cell where it is.
        Draws = {1, 0};
        Drawn = 0;
        (void)Played.Randomize();
    }

    TTableChange Finish(int64_t milliseconds)
    {
        Now += milliseconds;
        (void)Played.PressPiece({1, 0}, TPuzzleTable::TPress::Plain);
        return Played.DropOn({0, 0});
    }

    int Draw(int n)
    {
        // Each cell's two draws; beyond the script, the cell's own place.
        const int index = Drawn++;
        if (index < static_cast<int>(Draws.size()))
            return Draws[index] % n;
        const int cell = (index / 2) % 6;
        return index % 2 == 0 ? cell % 3 % n : cell / 3 % n;
    }

    std::vector<int> Draws;
    int Drawn = 0;
    int64_t Now = 0;
    TPuzzleTable Played;
};

} // namespace

TEST_F(Statistics, CountShufflesAsStartedAndEndingsAsFinishedWithTheirFigures)
{
    NewGame();
    EXPECT_EQ(Played.Options().Statistics.All().size(), 0u);
    Shuffle();
    ASSERT_EQ(Played.Game().Stage(), TGameStage::Playing);
    const TBoardKind plain{3, 2, {}};
    EXPECT_EQ(Played.Options().Statistics.For(plain), (TPlayedGames{1, 0, 0, 0}));
    ASSERT_TRUE(Finish(61000).Ending);
    EXPECT_EQ(Played.Options().Statistics.For(plain), (TPlayedGames{1, 1, 1, 61}));
    // Abandoned: started, never finished. A shuffle that puts every piece
    // home (the same exchange again) starts nothing.
    Shuffle();
    Shuffle();
    ASSERT_EQ(Played.Game().Stage(), TGameStage::Ordered);
    Shuffle();
    ASSERT_TRUE(Finish(30000).Ending);
    EXPECT_EQ(Played.Options().Statistics.For(plain), (TPlayedGames{3, 2, 2, 91}));
    // A finished game asks nothing before it is replaced: its result is kept.
    EXPECT_FALSE(Played.SaveQuestionText());
    EXPECT_EQ(Played.StatisticsRows(),
              (std::vector<std::vector<std::string>>{{"3 x 2", "plain", "3", "2", "0:30", "0:46", "1", "1"}}));

    // Another kind is counted apart.
    (void)Played.SetAllowTurning(true);
    NewGame();
    Shuffle();
    EXPECT_EQ(Played.Options().Statistics.For({3, 2, Quarters}).Started, 1);
    EXPECT_EQ(Played.Options().Statistics.For(plain).Started, 3);
    EXPECT_EQ(Played.StatisticsRows().size(), 2u);
    EXPECT_EQ(Played.StatisticsRows()[1][1], "quarter turns");

    EXPECT_EQ(Played.ResetStatistics().Texts, TextBest);
    EXPECT_TRUE(Played.StatisticsRows().empty());
    EXPECT_EQ(Played.BestText(), "Best: none yet");
}

TEST_F(Statistics, ALoadedGameIsNoNewStartButCountsWhenFinished)
{
    NewGame();
    TMemIniFile file = TMemIniFile::FromText("", Latin1CodePage());
    TGame saved;
    (void)saved.RestoreGame(OneSwap, 4, 1, 20000);
    WriteGameFile(file, saved, TGameSettings{false, "C:\\a.bmp"});
    std::optional<TLoadedGame> loaded = Played.ReadGame(file, {5, 5}, {});
    ASSERT_TRUE(loaded);
    (void)Played.LoadGame(std::move(*loaded), TBoardCut{TViewCut{3, 2, 10, 10}, TViewCut{3, 2, 4, 4}, ""},
                          "C:\\a.tsg");
    EXPECT_EQ(Played.Options().Statistics.For({3, 2, {}}).Started, 0);
    (void)Played.SetPlayerAway(false);
    ASSERT_TRUE(Finish(10000).Ending);
    // Finished, it was started too, though elsewhere: no board shows more games finished than started.
    EXPECT_EQ(Played.Options().Statistics.For({3, 2, {}}), (TPlayedGames{1, 1, 5, 30}));
    EXPECT_EQ(Played.Results().Summary, "The puzzle is solved: 5 moves, 1 wrong moves, in 0:30.\r\n"
                                        "A new best for 3 x 2: the fewest moves and the shortest time.");
}

TEST(StatisticsFile, KeepsEachBoardAndKindInKeysOldReadersPassOver)
{
    TOptions options;
    options.Statistics.CountStarted({7, 7, {}});
    options.Statistics.CountFinished({7, 7, {}}, 40, 300);
    options.Statistics.CountStarted({12, 5, TGameRules{true, TTurning::Half, true}});
    options.Best.Record(7, 7, 40, 300);
    options.Best.Record(12, 5, 90, 1200, TGameRules{true, TTurning::Half, true});
    TMemIniFile ini = TMemIniFile::FromText("", Latin1CodePage());
    WriteOptionsFile(ini, {7, 7}, options);
    EXPECT_EQ(ini.ReadSection(BestResultsSection),
              (std::vector<std::string>{"Moves7x7", "Seconds7x7", "Moves12x5-BHG", "Seconds12x5-BHG"}));
    EXPECT_EQ(ini.ReadString(StatisticsSection, "Started12x5-BHG", ""), "1");
    EXPECT_EQ(ini.ReadString(StatisticsSection, "TotalSeconds7x7", ""), "300");

    TGame game;
    TOptions read;
    ReadOptionsFile(TMemIniFile::FromText(ini.GetText(), Latin1CodePage()), game, read, {});
    EXPECT_EQ(read.Statistics.All(), options.Statistics.All());
    EXPECT_EQ(read.Best.All(), options.Best.All());
}

TEST(StatisticsFile, KeysNotWrittenAsTheGameWritesThemAreLeftOut)
{
    const std::string text = "[BestResults]\r\nMoves7x7-=5\r\nMoves7x7-X=5\r\nMoves7x7-QB=5\r\nMoves7x7-QQ=5\r\n"
                             "Moves7x7-BQ=6\r\n[Statistics]\r\nStarted7x7-G=2\r\nStartedx7=1\r\nFinished7x7=-1\r\n";
    TGame game;
    TOptions read;
    std::vector<std::string> refused;
    ReadOptionsFile(TMemIniFile::FromText(text, Latin1CodePage()), game, read,
                    [&refused](const TRefusedValue& value) { refused.push_back(value.Parameter2); });
    EXPECT_EQ(read.Best.All().size(), 1u);
    EXPECT_EQ(read.Best.For(7, 7, TGameRules{true, TTurning::Quarter, false}).Moves, 6);
    EXPECT_EQ(read.Statistics.For({7, 7, TGameRules{false, TTurning::None, true}}).Started, 2);
    EXPECT_EQ(refused, (std::vector<std::string>{"Finished7x7"}));
}
