/*
 * Checks how text is made fit for a URL: percent-encoding, which works on the bytes of the UTF-8
 * text, and mailto addresses, whose subject and body carry text encoded that way.
 */
#include "system/UrlText.h"

#include <gtest/gtest.h>

#include <string>

struct EncodingCase {
    const char* Text;
    // Characters left as they are besides the unreserved ones. With "/:" a path stays readable;
    // with none, "C:/Games" becomes "C%3A%2FGames".
    const char* AlsoKept;
    const char* Encoded;
};

class PercentEncoding : public testing::TestWithParam<EncodingCase> {};

TEST_P(PercentEncoding, KeepsTheUnreservedAndTheNamedCharactersAndEncodesEveryOtherByte)
{
    EXPECT_EQ(PercentEncoded(GetParam().Text, GetParam().AlsoKept), GetParam().Encoded);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PercentEncoding,
    testing::Values(EncodingCase{"AZaz09-._~", "", "AZaz09-._~"},
                    EncodingCase{"a b&c=d?e#f%g", "", "a%20b%26c%3Dd%3Fe%23f%25g"},
                    EncodingCase{"C:/Games/Help.html", "/:", "C:/Games/Help.html"},
                    EncodingCase{"C:/Games", "", "C%3A%2FGames"},
                    // UTF-8 bytes one by one: "é" and a character outside the first plane.
                    EncodingCase{"\xC3\xA9\xF0\x9F\x98\x80", "", "%C3%A9%F0%9F%98%80"},
                    EncodingCase{"\r\n", "", "%0D%0A"}, EncodingCase{"", "/", ""}));

TEST(MailToAddress, CarriesTheSubjectAndTheTextWithEachLineEndedByCrLf)
{
    // Each lone "\n" becomes "%0D%0A", so the empty line after "Hello!" gives two of them in a
    // row.
    EXPECT_EQ(MailToAddress("someone@example.org", "General comment on Tessarine",
                            "Hello!\n\n<Message>\n\nRegards,\n<User name>"),
              "mailto:someone@example.org?subject=General%20comment%20on%20Tessarine"
              "&body=Hello%21%0D%0A%0D%0A%3CMessage%3E%0D%0A%0D%0ARegards%2C%0D%0A%3CUser%20name%3E");
}

TEST(MailToAddress, EncodesWhatWouldEndAFieldAndKeepsLinesThatHaveTheirCrLf)
{
    // A bare "&" would begin another field, so it is encoded even in the address, which keeps its
    // "@". The "\r\n" stays one line end and does not become "%0D%0D%0A".
    EXPECT_EQ(MailToAddress("a&b@example.org", "Q&A? 100%", "one\r\ntwo"),
              "mailto:a%26b@example.org?subject=Q%26A%3F%20100%25&body=one%0D%0Atwo");
    EXPECT_EQ(MailToAddress("x@example.org", "", ""), "mailto:x@example.org?subject=&body=");
}
