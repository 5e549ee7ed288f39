// Names from outside the program (command lines, hand-overs, drops) as they
// arrive in the system's UTF-16: what makes one no full path of a file.
#include "system/FileNameCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NameCase {
    // This becomes the suffix of the test's name through the lambda that ends the table, so it
    // must be unique there and hold only ASCII letters, digits and underscores.
    const char* Name;
    std::u16string Text;
    // A text has a single expected fault even when two apply, so a row with two also fixes which
    // of them is reported.
    TFileNameFault Fault;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NameCase. Without it a failed case would be printed as the raw bytes of the struct.
void PrintTo(const NameCase& c, std::ostream* out)
{
    *out << c.Name;
}

std::u16string Repeated(size_t length, const std::u16string& start)
{
    // The length counts the start too: 100000 with "a" gives 1 + 99999 units. It must not be less
    // than start.size(), as the unsigned difference would wrap round to a huge count.
    return start + std::u16string(length - start.size(), u'a');
}

class GivenFileNames : public testing::TestWithParam<NameCase> {};

} // namespace

TEST_P(GivenFileNames, AreFullPathsOrHaveTheirFault)
{
    const NameCase& c = GetParam();
    EXPECT_EQ(FileNameFault(c.Text), c.Fault);
    const TGivenFileName given = CheckGivenFileName(c.Text);
    EXPECT_EQ(given.Fault, c.Fault);
    // The length is that of the whole text in UTF-16 units, for a refused text as well: NulInside
    // must give 16, not the 11 units before its NUL.
    EXPECT_EQ(given.Length, c.Text.size());
}

using enum TFileNameFault;

// The NUL cases pass their length, since a constructor without one would stop at the NUL: 11 units
// of C:\good.jpg, the NUL and 4 more make 16. The lone halves split their literals because \xD83D
// would take a following b as one more hex digit. TooLongAndRelative has two faults and fixes that
// the length is the one reported.
INSTANTIATE_TEST_SUITE_P(
    Names, GivenFileNames,
    testing::Values(
        // Full paths.
        NameCase{"Drive", u"C:\\Pictures\\sea.jpg", None}, NameCase{"ForwardSlashes", u"c:/Pictures/sea.jpg", None},
        NameCase{"Network", u"\\\\server\\share\\sea.jpg", None},
        NameCase{"LongForm", u"\\\\?\\C:\\Pictures\\sea.jpg", None},
        NameCase{"LongNetworkForm", u"\\\\?\\UNC\\server\\share\\sea.jpg", None},
        NameCase{"AnyScript", u"C:\\\u0424\u043e\u0442\u043e\\\u65e5\u672c \U0001F600.jpg", None},
        NameCase{"Blanks", u"C:\\My Pictures\\sea (1) [a] & b.jpg", None},
        // Relative to a folder or a drive only the sender knew.
        NameCase{"Empty", u"", NotAbsolute}, NameCase{"InTheFolder", u"sea.jpg", NotAbsolute},
        NameCase{"UpTheFolder", u"..\\sea.jpg", NotAbsolute}, NameCase{"AtTheRoot", u"\\sea.jpg", NotAbsolute},
        NameCase{"OnADrivesFolder", u"D:sea.jpg", NotAbsolute}, NameCase{"BareDrive", u"D:", NotAbsolute},
        // Characters no file name holds.
        NameCase{"NulInside", std::u16string(u"C:\\good.jpg\0junk", 16), ForbiddenCharacter},
        NameCase{"NulAtTheEnd", std::u16string(u"C:\\good.jpg\0", 12), ForbiddenCharacter},
        NameCase{"LineBreak", u"C:\\a\r\nb.jpg", ForbiddenCharacter},
        NameCase{"Tab", u"C:\\a\tb.jpg", ForbiddenCharacter}, NameCase{"Less", u"C:\\a<b.jpg", ForbiddenCharacter},
        NameCase{"Greater", u"C:\\a>b.jpg", ForbiddenCharacter},
        NameCase{"Quote", u"C:\\a\"b.jpg", ForbiddenCharacter}, NameCase{"Bar", u"C:\\a|b.jpg", ForbiddenCharacter},
        NameCase{"Star", u"C:\\*.jpg", ForbiddenCharacter}, NameCase{"Question", u"C:\\a?.jpg", ForbiddenCharacter},
        NameCase{"QuestionOfNoLongForm", u"\\\\server\\?\\a.jpg", ForbiddenCharacter},
        NameCase{"StreamColon", u"C:\\sea.jpg:stream", ForbiddenCharacter},
        NameCase{"ColonAfterTheLongForm", u"\\\\?\\C:\\a:b", ForbiddenCharacter},
        // Half of a surrogate pair on its own.
        NameCase{"LoneHigh", u"C:\\a\xD83D" u"b.jpg", Malformed},
        NameCase{"LoneLow", u"C:\\a\xDE00" u"b.jpg", Malformed},
        NameCase{"HighAtTheEnd", u"C:\\a.jpg\xD83D", Malformed},
        NameCase{"Reversed", u"C:\\\xDE00\xD83D.jpg", Malformed},
        // No path is longer than 32767 units.
        NameCase{"Longest", Repeated(LongestPathLength, u"\\\\?\\C:\\"), None},
        NameCase{"OneTooLong", Repeated(LongestPathLength + 1, u"\\\\?\\C:\\"), TooLong},
        NameCase{"FarTooLong", Repeated(512000, u"C:\\"), TooLong},
        NameCase{"TooLongAndRelative", Repeated(100000, u"a"), TooLong}),
    [](const testing::TestParamInfo<NameCase>& test) { return test.param.Name; });

TEST(GivenFileName, IsKeptInUtf8WithTheFaultsDescription)
{
    const TGivenFileName given = CheckGivenFileName(u"C:\\\u65e5\u672c.jpg");
    // U+65E5 becomes E6 97 A5 and U+672C becomes E6 9C AC, so two UTF-16 units turn into six
    // bytes.
    EXPECT_EQ(given.Name, "C:\\\xE6\x97\xA5\xE6\x9C\xAC.jpg");
    EXPECT_EQ(given.Fault, None);
    EXPECT_STREQ(FileNameFaultText(None), "");
    for (const TFileNameFault fault : {TooLong, Malformed, ForbiddenCharacter, NotAbsolute})
        EXPECT_GT(std::string(FileNameFaultText(fault)).size(), 10u);
    EXPECT_STREQ(FileNameFaultText(NotAbsolute), "The name is no full path.");
}
