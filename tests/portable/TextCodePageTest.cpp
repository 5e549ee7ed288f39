// Texts of an 8-bit code page and the program's UTF-8, with ISO 8859-1 as
// the code page: each byte there is a character, and a character beyond it
// is written as "?".
#include "text/TextCodePage.h"

#include <gtest/gtest.h>

#include <string>

TEST(Latin1CodePage, ReadsEveryByteAsTheCharacterOfItsNumber)
{
    std::string bytes;
    for (int byte = 1; byte < 256; ++byte)
        bytes.push_back(static_cast<char>(byte));
    const std::string utf8 = Latin1CodePage().ToUtf8(bytes);
    EXPECT_EQ(utf8.substr(0, 127), bytes.substr(0, 127));
    EXPECT_EQ(Latin1CodePage().ToUtf8("Caf\xE9 \xFF"), "Caf\xC3\xA9 \xC3\xBF");
    EXPECT_EQ(Latin1CodePage().FromUtf8(utf8), bytes);
    EXPECT_EQ(Latin1CodePage().ToUtf8(""), "");
}

TEST(Latin1CodePage, HasNoPlaceForCharactersBeyondItsBytes)
{
    EXPECT_EQ(Latin1CodePage().FromUtf8(""), "");
    EXPECT_EQ(Latin1CodePage().FromUtf8("C:\\Caf\xC3\xA9"), "C:\\Caf\xE9");
    EXPECT_FALSE(Latin1CodePage().FromUtf8("\xC4\x80"));        // A with macron, the first beyond
    EXPECT_FALSE(Latin1CodePage().FromUtf8("\xE2\x82\xAC"));    // the euro sign
    EXPECT_FALSE(Latin1CodePage().FromUtf8("a\xF0\x9F\x93\xB7")); // an emoji
    // A byte that starts no character is none of the code page's either.
    EXPECT_FALSE(Latin1CodePage().FromUtf8("a\xE9"));
}

TEST(Utf8CodePage, KeepsEveryCharacterAndReadsAStrayByteAsTheReplacementCharacter)
{
    // "C:\Фото\café 📷"
    const std::string name = "C:\\\xD0\xA4\xD0\xBE\xD1\x82\xD0\xBE\\caf\xC3\xA9 \xF0\x9F\x93\xB7";
    EXPECT_EQ(Utf8CodePage().ToUtf8(name), name);
    EXPECT_EQ(Utf8CodePage().FromUtf8(name), name);
    EXPECT_EQ(Utf8CodePage().ToUtf8(""), "");
    EXPECT_EQ(Utf8CodePage().ToUtf8("a\xE9" "b"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(Utf8CodePage().FromUtf8("a\xE9" "b"), "a\xEF\xBF\xBD" "b");
}

TEST(InCodePage, WritesEachCharacterWithoutAPlaceAsOneQuestionMark)
{
    const TCodePageText fits = InCodePage(Latin1CodePage(), "C:\\Caf\xC3\xA9\\a.jpg");
    EXPECT_EQ(fits.Text, "C:\\Caf\xE9\\a.jpg");
    EXPECT_FALSE(fits.Lost);
    // "C:\Фото\café 📷.jpg"
    const TCodePageText lost =
        InCodePage(Latin1CodePage(), "C:\\\xD0\xA4\xD0\xBE\xD1\x82\xD0\xBE\\caf\xC3\xA9 \xF0\x9F\x93\xB7.jpg");
    EXPECT_EQ(lost.Text, "C:\\????\\caf\xE9 ?.jpg");
    EXPECT_TRUE(lost.Lost);
    const TCodePageText empty = InCodePage(Latin1CodePage(), "");
    EXPECT_EQ(empty.Text, "");
    EXPECT_FALSE(empty.Lost);
}
