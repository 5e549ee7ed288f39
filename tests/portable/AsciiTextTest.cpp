#include "units/AsciiText.h"

#include <gtest/gtest.h>

TEST(SameTextIgnoringAsciiCase, IgnoresOnlyTheCaseOfAsciiLetters)
{
    EXPECT_TRUE(SameTextIgnoringAsciiCase("Install.exe", "INSTALL.EXE"));
    EXPECT_TRUE(SameTextIgnoringAsciiCase("/Uninstall", "/uninstall"));
    EXPECT_TRUE(SameTextIgnoringAsciiCase("", ""));
    EXPECT_FALSE(SameTextIgnoringAsciiCase("Install.exe", "Install.ex"));
    EXPECT_FALSE(SameTextIgnoringAsciiCase("Install.exe", "Install.exe "));
    EXPECT_FALSE(SameTextIgnoringAsciiCase("[", "{")); // 0x5B and 0x7B are no letters
    EXPECT_FALSE(SameTextIgnoringAsciiCase("\xC4", "\xE4")); // outside ASCII letters stay distinct
}
