// The program's UTF-8 texts and the system's UTF-16: every character both
// ways, and malformed texts never taken for other ones.
#include "text/UnicodeText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TextCase {
    const char* Name;
    std::string Utf8;
    std::u16string Utf16;
};

class UnicodeText : public testing::TestWithParam<TextCase> {};

} // namespace

TEST_P(UnicodeText, GoesToUtf16AndBackUnchanged)
{
    EXPECT_EQ(Utf16FromUtf8(GetParam().Utf8), GetParam().Utf16);
    EXPECT_EQ(Utf8FromUtf16(GetParam().Utf16), GetParam().Utf8);
    EXPECT_TRUE(IsValidUtf8(GetParam().Utf8));
    EXPECT_EQ(Utf16Length(GetParam().Utf8), GetParam().Utf16.size());
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, UnicodeText,
    testing::Values(TextCase{"Empty", "", u""}, TextCase{"Ascii", "C:\\Games\\a.tsg", u"C:\\Games\\a.tsg"},
                    TextCase{"Latin", "Caf\xC3\xA9", u"Caf\u00E9"},
                    TextCase{"Cyrillic", "\xD0\xA4\xD0\xBE\xD1\x82\xD0\xBE\xD0\xB3\xD1\x80\xD0\xB0\xD1\x84\xD0\xB8\xD0\xB8",
                             u"\u0424\u043E\u0442\u043E\u0433\u0440\u0430\u0444\u0438\u0438"},
                    TextCase{"Greek", "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1", u"\u03A9\u03BC\u03AD\u03B3\u03B1"},
                    TextCase{"Japanese", "\xE5\x86\x99\xE7\x9C\x9F", u"\u5199\u771F"},
                    // Beyond the basic plane: two UTF-16 units each.
                    TextCase{"Emoji", "\xF0\x9F\x93\xB7 \xF4\x8F\xBF\xBF", u"\xD83D\xDCF7 \xDBFF\xDFFF"},
                    TextCase{"LastOfEachLength", "\x7F\xDF\xBF\xEF\xBF\xBF", u"\x007F\u07FF\uFFFF"},
                    TextCase{"NulInside", std::string("a\0b", 3), std::u16string(u"a\0b", 3)}),
    [](const testing::TestParamInfo<TextCase>& param) { return param.param.Name; });

TEST(MalformedUtf8, IsRefusedAndEachBadByteBecomesAReplacement)
{
    const std::vector<std::string> malformed = {
        "\x80",             // a continuation without its lead
        "\xC3",             // cut short
        "\xC0\xAF",         // overlong slash
        "\xE0\x80\xAF",     // overlong slash in three bytes
        "\xED\xA0\x80",     // a surrogate
        "\xF4\x90\x80\x80", // beyond U+10FFFF
        "\xF8\x88\x80\x80\x80", "\xFF", "a\xE5\x86", "\xE5\x86" "a"};
    for (const std::string& text : malformed) {
        EXPECT_FALSE(IsValidUtf8(text)) << testing::PrintToString(text);
        const std::u16string wide = Utf16FromUtf8(text);
        EXPECT_NE(wide.find(u'\uFFFD'), std::u16string::npos) << testing::PrintToString(text);
        // What comes out is well-formed, whatever went in.
        EXPECT_TRUE(IsValidUtf8(Utf8FromUtf16(wide))) << testing::PrintToString(text);
    }
    EXPECT_EQ(Utf16FromUtf8("a\x80" "b"), u"a\uFFFDb");
    EXPECT_EQ(Utf16FromUtf8("\xC3(x"), u"\uFFFD(x");
    // The replacement character itself is a character like any other.
    EXPECT_TRUE(IsValidUtf8("\xEF\xBF\xBD"));
}

TEST(MalformedUtf16, AHalfSurrogateAloneBecomesAReplacement)
{
    EXPECT_EQ(Utf8FromUtf16(u"a\xD83D"), "a\xEF\xBF\xBD");
    EXPECT_EQ(Utf8FromUtf16(u"\xDCF7z"), "\xEF\xBF\xBDz");
    EXPECT_EQ(Utf8FromUtf16(u"\xDCF7\xD83D"), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(NextCharacter, WalksTheCharactersOfAText)
{
    const std::string text = "a\xC3\xA9\xE5\x86\x99\xF0\x9F\x93\xB7\x80";
    std::vector<char32_t> characters;
    size_t at = 0;
    char32_t character = 0;
    while (NextCharacter(text, at, character))
        characters.push_back(character);
    EXPECT_EQ(characters, (std::vector<char32_t>{U'a', U'\u00E9', U'\u5199', U'\U0001F4F7', U'\uFFFD'}));
    EXPECT_EQ(at, text.size());
    std::string written;
    for (const char32_t c : characters)
        AppendUtf8(written, c);
    EXPECT_EQ(written, "a\xC3\xA9\xE5\x86\x99\xF0\x9F\x93\xB7\xEF\xBF\xBD");
}
