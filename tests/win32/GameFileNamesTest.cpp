/*
 * Pins the folder where saved games are kept and the check of a game file's extension, which needs
 * the leading dot and the exact letters in either case.
 */
#include "game/window/GameFileNames.h"
#include "system/Program.h"

#include <gtest/gtest.h>

TEST(GamesPath, IsTheGamesFolderInTheProgramsFolder)
{
    EXPECT_EQ(GetGamesPath(), GetProgramPath() + "TessarineGames\\");
}

TEST(GameFileExtension, IsTsgInAnyLetterCase)
{
    EXPECT_TRUE(IsGameFileExtension(".tsg"));
    EXPECT_TRUE(IsGameFileExtension(".TSG"));
    EXPECT_TRUE(IsGameFileExtension(".tSg"));
    EXPECT_FALSE(IsGameFileExtension(".tsgx"));
    EXPECT_FALSE(IsGameFileExtension("tsg"));
    EXPECT_FALSE(IsGameFileExtension(".ts"));
    EXPECT_FALSE(IsGameFileExtension(""));
}
