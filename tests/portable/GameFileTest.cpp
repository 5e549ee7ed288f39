// Game files and the options file as the game reads and writes them: the keys
// in their order and form, the round trip, and damaged files, which read as
// far as they can and never give a board that cannot be solved.
#include "game/core/GameFile.h"
#include "gui/MemIniFile.h"
#include "text/BoolText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The refusals a read reported, as "routine: description (parameter 1, parameter 2)".
struct Refusals {
    std::vector<std::string> Seen;
    TRefusedValueReport Report()
    {
        return [this](const TRefusedValue& refused) {
            Seen.push_back(std::string(refused.Routine) + ": " + refused.Description + " (" + refused.Parameter1 +
                           ", " + refused.Parameter2 + ")");
        };
    }
};

// A game on a 6 x 5 board with two pieces exchanged and flipped.
TGame SampleGame()
{
    TBoard board;
    board.ResultedColumns = 6;
    board.ResultedRows = 5;
    board.ResetPieces(6, 5);
    board.Pieces[1][1] = TPiece{4, 3, 1, 0};
    board.Pieces[4][3] = TPiece{1, 1, 0, 1};
    TGame game;
    game.ChooseGridSize(8, 6);
    game.RestoreGame(board, 17, 4, 754321);
    // Away, so that the time stays where it is.
    game.SetPlayerAway(true);
    return game;
}

std::string Text(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

void ExpectSameGame(const TGame& read, const TGame& written)
{
    EXPECT_EQ(read.ColumnsCount(), written.ColumnsCount());
    EXPECT_EQ(read.RowsCount(), written.RowsCount());
    ASSERT_EQ(read.ResultedColumns(), written.ResultedColumns());
    ASSERT_EQ(read.ResultedRows(), written.ResultedRows());
    EXPECT_EQ(read.MovesCount(), written.MovesCount());
    EXPECT_EQ(read.WrongMoves(), written.WrongMoves());
    EXPECT_EQ(read.PlayingTime() / 1000, written.PlayingTime() / 1000);
    for (int32_t r = 0; r < read.ResultedRows(); ++r)
        for (int32_t c = 0; c < read.ResultedColumns(); ++c)
            EXPECT_EQ(read.PieceAt({c, r}), written.PieceAt({c, r})) << c << "," << r;
}

TOptions OptionsOf(const TGameSettings& game, bool allowFlip, const std::string& lastGame)
{
    TOptions options;
    options.Game = game;
    options.AllowFlip = allowFlip;
    options.LastGameTitle = lastGame;
    return options;
}

} // namespace

TEST(GameFile, WritesTheEightGameKeysAndThePlayingTimeThenFourMapKeysPerCellRowByRow)
{
    TMemIniFile ini = TMemIniFile::FromText("", Latin1CodePage());
    WriteGameFile(ini, SampleGame(), TGameSettings{true, "C:\\Pictures\\sea.jpg"});

    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"TessarineGame", "Map"}));
    EXPECT_EQ(ini.ReadSection("TessarineGame"),
              (std::vector<std::string>{"ColumnsCount", "RowsCount", "LightGrid", "PictureTitle", "ResultedColumns",
                                        "ResultedRows", "MovesCount", "WrongMoves", "PlayingTime"}));
    const std::vector<std::string> map = ini.ReadSection("Map");
    ASSERT_EQ(map.size(), 6u * 5u * 4u);
    EXPECT_EQ(std::vector<std::string>(map.begin(), map.begin() + 8),
              (std::vector<std::string>{"C0", "R0", "FH0", "FV0", "C1", "R1", "FH1", "FV1"}));
    EXPECT_EQ(map.back(), "FV29");
    const std::string text = ini.GetText();
    EXPECT_EQ(text.substr(0, text.find("[Map]")),
              Text({"[TessarineGame]", "ColumnsCount=8", "RowsCount=6", "LightGrid=TRUE",
                    "PictureTitle=C:\\Pictures\\sea.jpg", "ResultedColumns=6", "ResultedRows=5", "MovesCount=17",
                    "WrongMoves=4", "PlayingTime=754", ""}));
    // In a 6-column board the keys numbered 7 are row 1, column 1; 22 are row 3, column 4.
    EXPECT_EQ(ini.ReadString("Map", "C7", ""), "4");
    EXPECT_EQ(ini.ReadString("Map", "R7", ""), "3");
    EXPECT_EQ(ini.ReadString("Map", "FH7", ""), "TRUE");
    EXPECT_EQ(ini.ReadString("Map", "FV7", ""), "FALSE");
    EXPECT_EQ(ini.ReadString("Map", "C22", ""), "1");
    EXPECT_EQ(ini.ReadString("Map", "FV22", ""), "TRUE");
}

TEST(GameFile, ReadsBackTheGameAndTheSettingsItWrote)
{
    const TGame written = SampleGame();
    TMemIniFile ini = TMemIniFile::FromText("", Latin1CodePage());
    WriteGameFile(ini, written, TGameSettings{true, "D:\\sea.png"});

    const TMemIniFile file = TMemIniFile::FromText(ini.GetText(), Latin1CodePage());
    TGame read;
    read.SetPlayerAway(true);
    TGameSettings settings;
    Refusals refusals;
    ReadGameFile(file, read, settings, refusals.Report());

    EXPECT_TRUE(refusals.Seen.empty());
    ExpectSameGame(read, written);
    EXPECT_EQ(settings, (TGameSettings{true, "D:\\sea.png"}));
    EXPECT_FALSE(read.GameModified());
}

TEST(GameFile, APictureOutsideTheCodePageKeepsItsKeyAndHasItsWholeNameBeside)
{
    // "D:\Фотографии\море.jpg": no letter of it in ISO 8859-1.
    const std::string picture = "D:\\\xD0\xA4\xD0\xBE\xD1\x82\xD0\xBE\xD0\xB3\xD1\x80\xD0\xB0\xD1\x84\xD0\xB8\xD0\xB8\\"
                                "\xD0\xBC\xD0\xBE\xD1\x80\xD0\xB5.jpg";
    TMemIniFile ini = TMemIniFile::FromText("", Latin1CodePage());
    WriteGameFile(ini, SampleGame(), TGameSettings{false, picture});
    EXPECT_EQ(ini.ReadSection("TessarineGame"),
              (std::vector<std::string>{"ColumnsCount", "RowsCount", "LightGrid", "PictureTitle", "PictureTitleUtf8",
                                        "ResultedColumns", "ResultedRows", "MovesCount", "WrongMoves",
                                        "PlayingTime"}));
    EXPECT_EQ(ini.ReadString("TessarineGame", "PictureTitle", ""), "D:\\??????????\\????.jpg");
    EXPECT_EQ(ini.ReadString("TessarineGame", "PictureTitleUtf8", ""), picture);

    TGame read;
    TGameSettings settings;
    ASSERT_TRUE(ReadGameFile(TMemIniFile::FromText(ini.GetText(), Latin1CodePage()), read, settings, {}));
    EXPECT_EQ(settings.PictureTitle, picture);

    // Saved again under a name that fits, the file is as it always was.
    WriteGameFile(ini, read, TGameSettings{false, "D:\\sea.jpg"});
    EXPECT_FALSE(ini.ValueExists("TessarineGame", "PictureTitleUtf8"));
    EXPECT_EQ(ini.ReadString("TessarineGame", "PictureTitle", ""), "D:\\sea.jpg");
}

TEST(GameFile, ASaveOverALargerBoardLeavesNoneOfItsCells)
{
    TMemIniFile ini = TMemIniFile::FromText("", Latin1CodePage());
    TGame large;
    large.NewGame(30, 30);
    WriteGameFile(ini, large, TGameSettings{});
    TGame small;
    small.NewGame(2, 1);
    WriteGameFile(ini, small, TGameSettings{});
    EXPECT_EQ(ini.ReadSection("Map"), (std::vector<std::string>{"C0", "R0", "FH0", "FV0", "C1", "R1", "FH1", "FV1"}));
}

struct DamagedCase {
    const char* Name;
    std::vector<std::string> Lines;
    // The one refusal reported; none when the file loads.
    const char* Refused;
    // When it loads: the board's size, the moves, the home column of the
    // piece in cell (0, 0), and whether the board is solved.
    int32_t Columns;
    int32_t Rows;
    int32_t Moves;
    int32_t FirstHomeColumn;
    bool Solved;
};

void PrintTo(const DamagedCase& c, std::ostream* out)
{
    *out << c.Name;
}

class DamagedGameFile : public testing::TestWithParam<DamagedCase> {};

const char NoGameFile[] = "TTessarineForm::ReadGame: The file is no game file. (C:\\Games\\damaged.tsg, )";

// A game is read whole or not at all: the first fault is reported, once, and
// the game shown before (of a 9 x 8 choice) stays as it was.
TEST_P(DamagedGameFile, LoadsWholeOrReportsItsFirstFaultAndKeepsTheGameBefore)
{
    const DamagedCase& c = GetParam();
    TMemIniFile file = TMemIniFile::FromText(Text(c.Lines), Latin1CodePage());
    file.Rename("C:\\Games\\damaged.tsg");
    TGame before = SampleGame();
    before.ChooseGridSize(9, 8);
    TGame game = before;
    const TGameSettings settingsBefore{true, "C:\\before.bmp"};
    TGameSettings settings = settingsBefore;
    Refusals refusals;
    const bool loaded = ReadGameFile(file, game, settings, refusals.Report());

    if (c.Refused) {
        EXPECT_FALSE(loaded);
        EXPECT_EQ(refusals.Seen, std::vector<std::string>{c.Refused});
        ExpectSameGame(game, before);
        EXPECT_EQ(settings, settingsBefore);
        return;
    }
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(refusals.Seen.empty());
    EXPECT_EQ(game.ResultedColumns(), c.Columns);
    EXPECT_EQ(game.ResultedRows(), c.Rows);
    EXPECT_EQ(game.MovesCount(), c.Moves);
    EXPECT_EQ(game.PieceAt({0, 0}).HomeColumn, c.FirstHomeColumn);
    EXPECT_EQ(game.IsSolved(), c.Solved);
    EXPECT_TRUE(game.Board().HoldsEachPieceOnce(game.ResultedColumns(), game.ResultedRows()));
    EXPECT_FALSE(game.GameModified());
}

// A game file as the window writes it, in UTF-16 as an editor may save it.
std::vector<std::string> Utf16Lines()
{
    std::string text;
    for (const char c : Text({"[TessarineGame]", "PictureTitle=C:\\sea.bmp", "ResultedColumns=5", "ResultedRows=5"})) {
        text.push_back(c);
        text.push_back('\0');
    }
    return {"\xFF\xFE" + text};
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedGameFile,
    testing::Values(
        DamagedCase{"Empty", {}, NoGameFile, 0, 0, 0, 0, false},
        DamagedCase{"HeaderOnly", {"[TessarineGame]"}, NoGameFile, 0, 0, 0, 0, false},
        DamagedCase{"OnlyAMap", {"[Map]", "C0=1", "C1=0"}, NoGameFile, 0, 0, 0, 0, false},
        DamagedCase{"NoPicture",
                    {"[TessarineGame]", "ColumnsCount=6", "RowsCount=5", "ResultedColumns=6", "ResultedRows=5"},
                    NoGameFile, 0, 0, 0, 0, false},
        DamagedCase{"NoBoardSize", {"[TessarineGame]", "PictureTitle=C:\\sea.bmp", "ResultedColumns=6"}, NoGameFile,
                    0, 0, 0, 0, false},
        DamagedCase{"Utf16", Utf16Lines(), NoGameFile, 0, 0, 0, 0, false},
        // The counters default to 0, and a missing map is the solved board.
        DamagedCase{"NoMap",
                    {"[TessarineGame]", "ColumnsCount=6", "RowsCount=5", "PictureTitle=C:\\sea.bmp",
                     "ResultedColumns=6", "ResultedRows=2", "MovesCount=12", "WrongMoves=3"},
                    nullptr, 6, 2, 12, 0, true},
        DamagedCase{"ValuesOutOfTheirRanges",
                    {"[TessarineGame]", "ColumnsCount=31", "RowsCount=4", "PictureTitle=", "ResultedColumns=0",
                     "ResultedRows=2", "MovesCount=-1", "[Map]", "C0=1", "C1=0", "R2=9"},
                    "TStoredTextList::ReadInt: Invalid limits. (TessarineGame, ColumnsCount)", 0, 0, 0, 0, false},
        DamagedCase{"NegativeMoves",
                    {"[TessarineGame]", "PictureTitle=", "ResultedColumns=5", "ResultedRows=5", "MovesCount=-5"},
                    "TStoredTextList::ReadInt: Invalid limits. (TessarineGame, MovesCount)", 0, 0, 0, 0, false},
        DamagedCase{"MovesBeyondEveryInteger",
                    {"[TessarineGame]", "PictureTitle=", "ResultedColumns=5", "ResultedRows=5",
                     "MovesCount=99999999999999999999999"},
                    "TStoredTextList::ReadInt: Invalid limits. (TessarineGame, MovesCount)", 0, 0, 0, 0, false},
        // 4294967303 is 7 more than 2 to the 32nd: no 7 columns by wrapping round.
        DamagedCase{"ColumnsBeyond32Bits",
                    {"[TessarineGame]", "PictureTitle=", "ResultedColumns=4294967303", "ResultedRows=5"},
                    "TStoredTextList::ReadInt: Invalid limits. (TessarineGame, ResultedColumns)", 0, 0, 0, 0, false},
        DamagedCase{"ACellOutOfTheBoard",
                    {"[TessarineGame]", "PictureTitle=", "ResultedColumns=5", "ResultedRows=5", "[Map]", "C0=1",
                     "C1=0", "R2=9"},
                    "TStoredTextList::ReadInt: Invalid limits. (Map, R2)", 0, 0, 0, 0, false},
        // Cells 0 and 1 would both hold the piece of (1, 0), and none that of (0, 0).
        DamagedCase{"APieceTwice",
                    {"[TessarineGame]", "PictureTitle=", "ResultedColumns=5", "ResultedRows=5", "MovesCount=7",
                     "[Map]", "C0=1", "FH3=TRUE"},
                    "TTessarineForm::ReadGame: Invalid map. (C:\\Games\\damaged.tsg, )", 0, 0, 0, 0, false},
        // A text that is no number reads as the default; it is no value out of range.
        DamagedCase{"NotANumber",
                    {"[TessarineGame]", "PictureTitle=", "ResultedColumns=5x", "ResultedRows=3", "MovesCount=2.5",
                     "[Map]", "C0=one"},
                    nullptr, 9, 3, 0, 0, true}),
    [](const testing::TestParamInfo<DamagedCase>& test) { return test.param.Name; });

TEST(GameFile, BytesThatAreNoGameAreRefusedOnce)
{
    // The same bytes every run: a simple generator, not the library's.
    std::string bytes(100 * 1024, '\0');
    uint32_t state = 12345;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 24);
    }
    const TGame before = SampleGame();
    TGame game = before;
    TGameSettings settings{false, "C:\\before.bmp"};
    Refusals refusals;
    TMemIniFile file = TMemIniFile::FromText(bytes, Latin1CodePage());
    file.Rename("C:\\Games\\damaged.tsg");
    EXPECT_FALSE(ReadGameFile(file, game, settings, refusals.Report()));
    EXPECT_EQ(refusals.Seen, std::vector<std::string>{NoGameFile});
    ExpectSameGame(game, before);
}

// Every cell of a 30 x 30 map out of its range: one report, not 1800.
TEST(GameFile, AMapOfBadValuesIsReportedOnce)
{
    std::vector<std::string> lines{"[TessarineGame]", "PictureTitle=C:\\sea.bmp", "ResultedColumns=30",
                                   "ResultedRows=30", "[Map]"};
    for (int cell = 0; cell < 900; ++cell) {
        lines.push_back("C" + std::to_string(cell) + "=99");
        lines.push_back("R" + std::to_string(cell) + "=-1");
    }
    const TGame before = SampleGame();
    TGame game = before;
    TGameSettings settings;
    Refusals refusals;
    EXPECT_FALSE(ReadGameFile(TMemIniFile::FromText(Text(lines), Latin1CodePage()), game, settings, refusals.Report()));
    EXPECT_EQ(refusals.Seen, std::vector<std::string>{"TStoredTextList::ReadInt: Invalid limits. (Map, C0)"});
    ExpectSameGame(game, before);
}

TEST(GameFile, OnlyTheExactTrueMirrorsAPieceAndAMissingLightGridIsNone)
{
    const TMemIniFile file = TMemIniFile::FromText(
        Text({"[TessarineGame]", "PictureTitle=C:\\sea.bmp", "ResultedColumns=5", "ResultedRows=1", "[Map]", "C0=1",
              "C1=0", "FH0=true", "FV0=TRUE", "FH1=TRUE", "FV1=1"}), Latin1CodePage());
    TGame game;
    TGameSettings settings{true, "C:\\kept.bmp"};
    ASSERT_TRUE(ReadGameFile(file, game, settings, {}));
    EXPECT_EQ(game.PieceAt({0, 0}), (TPiece{1, 0, 0, 1}));
    EXPECT_EQ(game.PieceAt({1, 0}), (TPiece{0, 0, 1, 0}));
    EXPECT_FALSE(settings.LightGrid);
    EXPECT_EQ(settings.PictureTitle, "C:\\sea.bmp");
}

TEST(GameFile, APictureTitleLongerThanAPathIsRefused)
{
    const std::string longest(MaxStoredPathLength, 'p');
    for (const std::string& title : {longest, longest + "p"}) {
        const TMemIniFile file = TMemIniFile::FromText(
            Text({"[TessarineGame]", "PictureTitle=" + title, "ResultedColumns=5", "ResultedRows=5"}), Latin1CodePage());
        TGame game;
        TGameSettings settings{false, "C:\\kept.bmp"};
        Refusals refusals;
        const bool loaded = ReadGameFile(file, game, settings, refusals.Report());
        EXPECT_EQ(loaded, title.size() <= static_cast<size_t>(MaxStoredPathLength));
        if (title.size() <= static_cast<size_t>(MaxStoredPathLength)) {
            EXPECT_TRUE(refusals.Seen.empty());
            EXPECT_EQ(settings.PictureTitle, title);
        } else {
            EXPECT_EQ(refusals.Seen, std::vector<std::string>{
                                         "TStoredTextList::ReadText: Invalid length. (TessarineGame, PictureTitle)"});
            EXPECT_EQ(settings.PictureTitle, "C:\\kept.bmp");
        }
    }
}

TEST(OptionsFile, WritesTheSixKeysInTheirOrderThenTheProportionsAndReadsThemBack)
{
    TGame game;
    game.ChooseGridSize(12, 5);
    TMemIniFile ini = TMemIniFile::FromText("", Latin1CodePage());
    WriteOptionsFile(ini, TGridSize{game.ColumnsCount(), game.RowsCount()}, OptionsOf(TGameSettings{true, "C:\\Pictures\\*"}, true, "C:\\Games\\last.tsg"));
    EXPECT_EQ(ini.GetText(), Text({"[TessarineGame]", "ColumnsCount=12", "RowsCount=5", "LightGrid=TRUE",
                                   "PictureTitle=C:\\Pictures\\*", "AllowFlip=TRUE",
                                   "LastGameTitle=C:\\Games\\last.tsg", "KeepProportions=FALSE", "TurnBack=FALSE",
                                   "AllowTurning=FALSE", "WithoutGuide=FALSE", ""}));

    TGame read;
    TOptions options;
    ReadOptionsFile(TMemIniFile::FromText(ini.GetText(), Latin1CodePage()), read, options, {});
    EXPECT_EQ(read.ColumnsCount(), 12);
    EXPECT_EQ(read.RowsCount(), 5);
    EXPECT_EQ(options.Game, (TGameSettings{true, "C:\\Pictures\\*"}));
    EXPECT_TRUE(options.AllowFlip);
    EXPECT_EQ(options.LastGameTitle, "C:\\Games\\last.tsg");
}

TEST(OptionsFile, TheLastPictureAndGameOutsideTheCodePageComeBackWhole)
{
    // "C:\写真\猫.png" and "C:\Spiele Ωμέγα\zug.tsg".
    const std::string picture = "C:\\\xE5\x86\x99\xE7\x9C\x9F\\\xE7\x8C\xAB.png";
    const std::string lastGame = "C:\\Spiele \xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1\\zug.tsg";
    TGame game;
    TMemIniFile ini = TMemIniFile::FromText("", Latin1CodePage());
    WriteOptionsFile(ini, TGridSize{game.ColumnsCount(), game.RowsCount()}, OptionsOf(TGameSettings{false, picture}, false, lastGame));
    EXPECT_EQ(ini.ReadString("TessarineGame", "PictureTitle", ""), "C:\\??\\?.png");
    EXPECT_EQ(ini.ReadString("TessarineGame", "LastGameTitle", ""), "C:\\Spiele ?????\\zug.tsg");
    EXPECT_EQ(ini.ReadString("TessarineGame", "LastGameTitleUtf8", ""), lastGame);

    TGame read;
    TOptions options;
    ReadOptionsFile(TMemIniFile::FromText(ini.GetText(), Latin1CodePage()), read, options, {});
    EXPECT_EQ(options.Game.PictureTitle, picture);
    EXPECT_EQ(options.LastGameTitle, lastGame);
}

TEST(OptionsFile, AnEmptyLastGameKeepsTheStartNameAndMissingChoicesAreOff)
{
    TGame game;
    TOptions options = OptionsOf(TGameSettings{true, "C:\\Pictures\\*"}, true, "C:\\Tessarine\\TessarineGames\\*.tsg");
    ReadOptionsFile(
        TMemIniFile::FromText(Text({"[TessarineGame]", "LastGameTitle=", "PictureTitle="}), Latin1CodePage()), game,
        options, {});
    EXPECT_EQ(options.LastGameTitle, "C:\\Tessarine\\TessarineGames\\*.tsg");
    EXPECT_EQ(options.Game.PictureTitle, "");
    EXPECT_FALSE(options.Game.LightGrid);
    EXPECT_FALSE(options.AllowFlip);
    EXPECT_EQ(game.ColumnsCount(), DefaultGridCount);
}

TEST(BoolText, OnlyTheExactUpperCaseTrueIsTrue)
{
    EXPECT_EQ(BoolToText(true), "TRUE");
    EXPECT_EQ(BoolToText(false), "FALSE");
    EXPECT_TRUE(TextToBool("TRUE"));
    for (const char* text : {"FALSE", "True", "true", "1", "", " TRUE", "TRUE "})
        EXPECT_FALSE(TextToBool(text)) << '"' << text << '"';
}

// What a reader of the files before the playing time and the best results
// reads: the keys it knows, by their names, in a file that has more.
TEST(GameFile, TheNewKeysLeaveTheFileAsTheOlderReadersReadIt)
{
    TMemIniFile ini = TMemIniFile::FromText("", Latin1CodePage());
    WriteGameFile(ini, SampleGame(), TGameSettings{false, "C:\\sea.bmp"});
    const std::vector<std::string> keys = ini.ReadSection(GameSection);
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 8),
              (std::vector<std::string>{"ColumnsCount", "RowsCount", "LightGrid", "PictureTitle", "ResultedColumns",
                                        "ResultedRows", "MovesCount", "WrongMoves"}));
    EXPECT_EQ(ini.ReadInteger(GameSection, "MovesCount", -1), 17);
    EXPECT_EQ(ini.ReadInteger(MapSection, "C7", -1), 4);
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"TessarineGame", "Map"}));

    TMemIniFile options = TMemIniFile::FromText("", Latin1CodePage());
    TOptions kept = OptionsOf(TGameSettings{}, false, "C:\\last.tsg");
    kept.Best.Record(7, 7, 30, 100);
    WriteOptionsFile(options, TGridSize{DefaultGridCount, DefaultGridCount}, kept);
    const std::vector<std::string> optionKeys = options.ReadSection(GameSection);
    EXPECT_EQ(std::vector<std::string>(optionKeys.begin(), optionKeys.begin() + 6),
              (std::vector<std::string>{"ColumnsCount", "RowsCount", "LightGrid", "PictureTitle", "AllowFlip",
                                        "LastGameTitle"}));
}

TEST(GameFile, AGameWithoutAPlayingTimeLoadsWithTheClockAtZero)
{
    const TMemIniFile file = TMemIniFile::FromText(
        Text({"[TessarineGame]", "PictureTitle=C:\\sea.bmp", "ResultedColumns=3", "ResultedRows=1", "MovesCount=2",
              "[Map]", "C0=1", "C1=0"}), Latin1CodePage());
    TGame game;
    game.SetPlayerAway(true);
    TGameSettings settings;
    Refusals refusals;
    EXPECT_TRUE(ReadGameFile(file, game, settings, refusals.Report()));
    EXPECT_TRUE(refusals.Seen.empty());
    EXPECT_EQ(game.PlayingTime(), 0);
    EXPECT_EQ(game.MovesCount(), 2);
}

TEST(OptionsFile, KeepsTheBestResultsOfEachBoardSizeInASectionOfTheirOwn)
{
    TOptions options;
    options.Best.Record(7, 7, 40, 300);
    options.Best.Record(7, 7, 35, 320);
    options.Best.Record(12, 5, 90, 1200);
    TMemIniFile ini = TMemIniFile::FromText("", Latin1CodePage());
    WriteOptionsFile(ini, TGridSize{DefaultGridCount, DefaultGridCount}, options);
    EXPECT_EQ(ini.ReadSection(BestResultsSection),
              (std::vector<std::string>{"Moves7x7", "Seconds7x7", "Moves12x5", "Seconds12x5"}));
    EXPECT_EQ(ini.ReadInteger(BestResultsSection, "Moves7x7", 0), 35);
    EXPECT_EQ(ini.ReadInteger(BestResultsSection, "Seconds7x7", 0), 300);

    TOptions read;
    TGame game;
    ReadOptionsFile(TMemIniFile::FromText(ini.GetText(), Latin1CodePage()), game, read, {});
    EXPECT_EQ(read.Best.For(7, 7), (TBestResult{35, 300}));
    EXPECT_EQ(read.Best.For(12, 5), (TBestResult{90, 1200}));
    EXPECT_EQ(read.Best.For(5, 12), TBestResult{});
}

TEST(OptionsFile, DamagedBestResultsAreRefusedOrPassedOver)
{
    const TMemIniFile file = TMemIniFile::FromText(
        Text({"[TessarineGame]", "[BestResults]", "Moves7x7=-3", "Seconds7x7=95", "Moves31x7=5", "Moves07x7=5",
              "Moves7x7x7=5", "Time7x7=5", "Moves5x5=many", "Seconds5x5=99999999999", "Moves6x5=12"}), Latin1CodePage());
    TGame game;
    TOptions options;
    Refusals refusals;
    ReadOptionsFile(file, game, options, refusals.Report());
    // Keys of no board size are passed over; values that are no count are
    // refused, the first one reported and the others only kept out.
    EXPECT_EQ(refusals.Seen, (std::vector<std::string>{
                                 "TStoredTextList::ReadInt: Invalid limits. (BestResults, Moves7x7)"}));
    EXPECT_EQ(options.Best.For(7, 7), (TBestResult{std::nullopt, 95}));
    EXPECT_EQ(options.Best.For(5, 5), TBestResult{});
    EXPECT_EQ(options.Best.For(6, 5), (TBestResult{12, std::nullopt}));
    EXPECT_EQ(options.Best.All().size(), 2u);
}

TEST(OptionsFile, ReportsOnlyItsFirstBadValueAndReadsTheRest)
{
    const TMemIniFile file = TMemIniFile::FromText(
        Text({"[TessarineGame]", "ColumnsCount=31", "RowsCount=99999999999", "LightGrid=TRUE",
              "PictureTitle=C:\\sea.bmp", "AllowFlip=TRUE", "LastGameTitle=C:\\last.tsg"}), Latin1CodePage());
    TGame game;
    game.ChooseGridSize(12, 5);
    TOptions options;
    Refusals refusals;
    ReadOptionsFile(file, game, options, refusals.Report());
    EXPECT_EQ(refusals.Seen,
              (std::vector<std::string>{"TStoredTextList::ReadInt: Invalid limits. (TessarineGame, ColumnsCount)"}));
    EXPECT_EQ(game.ColumnsCount(), 12);
    EXPECT_EQ(game.RowsCount(), 5);
    EXPECT_EQ(options.Game, (TGameSettings{true, "C:\\sea.bmp"}));
    EXPECT_TRUE(options.AllowFlip);
    EXPECT_EQ(options.LastGameTitle, "C:\\last.tsg");
}

struct RecordCase {
    const char* Name;
    int32_t Moves;
    int32_t Seconds;
    bool MovesBeaten;
    bool TimeBeaten;
};

class BestResultsRecord : public testing::TestWithParam<RecordCase> {};

// The best of 7 x 7 so far: 30 moves, 200 seconds.
TEST_P(BestResultsRecord, KeepsWhatIsBetterAndSaysWhatWasBeaten)
{
    const RecordCase& c = GetParam();
    TBestResults best;
    best.Set({7, 7, {}}, TBestResult{30, 200});
    const TBestResults::TBeaten beaten = best.Record(7, 7, c.Moves, c.Seconds);
    EXPECT_EQ(beaten.Moves, c.MovesBeaten);
    EXPECT_EQ(beaten.Time, c.TimeBeaten);
    EXPECT_EQ(best.For(7, 7), (TBestResult{std::min(30, c.Moves), std::min(200, c.Seconds)}));
    // Another size is another record.
    EXPECT_EQ(best.For(7, 6), TBestResult{});
}

INSTANTIATE_TEST_SUITE_P(Games, BestResultsRecord,
                         testing::Values(RecordCase{"BothBeaten", 29, 199, true, true},
                                         RecordCase{"FewerMovesOnly", 20, 300, true, false},
                                         RecordCase{"FasterOnly", 31, 100, false, true},
                                         RecordCase{"EqualIsNotBeaten", 30, 200, false, false},
                                         RecordCase{"NeitherBeaten", 50, 500, false, false}),
                         [](const testing::TestParamInfo<RecordCase>& test) { return test.param.Name; });

TEST(BestResults, TheFirstSolvedGameOfASizeSetsBothRecords)
{
    TBestResults best;
    const TBestResults::TBeaten beaten = best.Record(5, 5, 12, 40);
    EXPECT_TRUE(beaten.Moves);
    EXPECT_TRUE(beaten.Time);
    EXPECT_EQ(best.For(5, 5), (TBestResult{12, 40}));
}

TEST(OptionsFile, KeepsTheWindowsPlaceAndTheCutThatKeepsProportions)
{
    TOptions options;
    options.KeepProportions = true;
    options.Window = TWindowPlacement{-10, 20, 1000, 700};
    options.Maximized = true;
    TMemIniFile ini = TMemIniFile::FromText("", Latin1CodePage());
    WriteOptionsFile(ini, TGridSize{DefaultGridCount, DefaultGridCount}, options);
    EXPECT_EQ(ini.ReadSection(WindowSection),
              (std::vector<std::string>{"Left", "Top", "Width", "Height", "Maximized"}));

    TOptions read;
    TGame game;
    Refusals refusals;
    ReadOptionsFile(TMemIniFile::FromText(ini.GetText(), Latin1CodePage()), game, read, refusals.Report());
    EXPECT_TRUE(refusals.Seen.empty());
    EXPECT_TRUE(read.KeepProportions);
    ASSERT_TRUE(read.Window);
    EXPECT_EQ(read.Window->Left, -10);
    EXPECT_EQ(read.Window->Top, 20);
    EXPECT_EQ(read.Window->Width, 1000);
    EXPECT_EQ(read.Window->Height, 700);
    EXPECT_TRUE(read.Maximized);
}

TEST(OptionsFile, AWindowPlaceWithAKeyMissingOrBadIsNone)
{
    for (const std::vector<std::string>& lines :
         {std::vector<std::string>{"[Window]", "Left=0", "Top=0", "Width=800"},
          std::vector<std::string>{"[Window]", "Left=0", "Top=0", "Width=0", "Height=600"},
          std::vector<std::string>{"[TessarineGame]", "ColumnsCount=7"}}) {
        TOptions options;
        TGame game;
        ReadOptionsFile(TMemIniFile::FromText(Text(lines), Latin1CodePage()), game, options, {});
        EXPECT_FALSE(options.Window) << lines.back();
        EXPECT_FALSE(options.Maximized);
    }
}
