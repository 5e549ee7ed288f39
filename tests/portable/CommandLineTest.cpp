#include "system/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Parameters = std::vector<std::string>;

TEST(SplitCommandLine, SeparatesAtBlanksAndGroupsQuotedText)
{
    EXPECT_EQ(SplitCommandLine(""), Parameters{});
    EXPECT_EQ(SplitCommandLine("   \t "), Parameters{});
    EXPECT_EQ(SplitCommandLine("Tessarine.exe"), Parameters{"Tessarine.exe"});
    EXPECT_EQ(SplitCommandLine("  a.exe   /Uninstall  "), (Parameters{"a.exe", "/Uninstall"}));
    EXPECT_EQ(SplitCommandLine("\"C:\\Program Files\\Tessarine\\Tessarine.exe\" /Uninstall"),
              (Parameters{"C:\\Program Files\\Tessarine\\Tessarine.exe", "/Uninstall"}));
    EXPECT_EQ(SplitCommandLine("a.exe \"D:\\My Games\\\" x"), (Parameters{"a.exe", "D:\\My Games\\", "x"}));
    EXPECT_EQ(SplitCommandLine("a.exe b\"c d\"e"), (Parameters{"a.exe", "bc de"}));
    EXPECT_EQ(SplitCommandLine("a.exe \"\""), (Parameters{"a.exe", ""}));
    EXPECT_EQ(SplitCommandLine("a.exe \"unclosed quote"), (Parameters{"a.exe", "unclosed quote"}));
}

TEST(SplitCommandLine, SplitsAWideCommandLineByTheSameRules)
{
    using WideParameters = std::vector<std::wstring>;
    EXPECT_EQ(SplitCommandLine(std::wstring()), WideParameters{});
    EXPECT_EQ(SplitCommandLine(std::wstring(L"\"C:\\Spiele \u03A9\\Tessarine\\Tessarine.exe\" /Uninstall")),
              (WideParameters{L"C:\\Spiele \u03A9\\Tessarine\\Tessarine.exe", L"/Uninstall"}));
    EXPECT_EQ(SplitCommandLine(std::wstring(L"a.exe b\"c d\"e")), (WideParameters{L"a.exe", L"bc de"}));
}
