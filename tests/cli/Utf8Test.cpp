#include "cli/Utf8.h"

#include <gtest/gtest.h>
#include <string>

namespace duzadiz {
namespace {

TEST(DecodeUtf8, DecodesEveryLengthOfSequence) {
    struct Case {
        std::string bytes;
        std::u16string text;
    };
    const Case cases[] = {
        {"", u""},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"\x7F", u"\x7F"},
        {"\xC2\x80", u"\x80"},
        {"ключ Ё", u"ключ Ё"},
        {"\xDF\xBF", u"\x7FF"},
        {"\xE0\xA0\x80", u"\x800"},
        {"€", u"€"},
        {"\xED\x9F\xBF", u"\xD7FF"},
        {"\xEE\x80\x80", u"\xE000"},
        {"\xEF\xBF\xBF", u"\xFFFF"},
        {"\xF0\x90\x80\x80", u"\U00010000"},
        {"x😀y", u"x\U0001F600y"},
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeUtf8(c.bytes), c.text) << testing::PrintToString(c.bytes);
    }
}

TEST(DecodeUtf8, RejectsWhatIsNotStrictUtf8) {
    const std::string cases[] = {
        "\x80",                     // continuation byte with no lead
        "a\xBF",                    //
        "\xC0\xAF",                 // overlong "/"
        "\xC1\xBF",                 // overlong
        "\xE0\x80\xAF",             // overlong "/" in three bytes
        "\xE0\x9F\xBF",             // overlong U+07FF
        "\xF0\x80\x80\xAF",         // overlong in four bytes
        "\xF0\x8F\xBF\xBF",         // overlong U+FFFF
        "\xED\xA0\x80",             // high surrogate D800
        "\xED\xBF\xBF",             // low surrogate DFFF
        "\xED\xA0\xBD\xED\xB8\x80", // a surrogate pair spelt out (CESU-8)
        "\xF4\x90\x80\x80",         // U+110000
        "\xF5\x80\x80\x80",         // lead byte beyond the range
        "\xFF",                     //
        "\xFE",                     //
        "\xC3",                     // cut off at the end
        "\xE2\x82",                 //
        "\xF0\x9F\x98",             //
        "\xC3(",                    // continuation replaced by ASCII
        "\xE2(\xAC",                //
        "\xF0\x9F(\x80",            //
        "ok\xD0",                   // valid text, then a cut-off sequence
    };
    for (const std::string& bytes : cases) {
        EXPECT_EQ(DecodeUtf8(bytes), std::nullopt) << testing::PrintToString(bytes);
    }
}

TEST(EncodeUtf8, EncodesPairsAndReplacesLoneSurrogates) {
    EXPECT_EQ(EncodeUtf8(u"a\x7F\x80ЖЁ€\xFFFF"), "a\x7F\xC2\x80ЖЁ€\xEF\xBF\xBF");
    EXPECT_EQ(EncodeUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
    EXPECT_EQ(EncodeUtf8(u"\U0010FFFF"), "\xF4\x8F\xBF\xBF");
    const std::u16string lone{u'a', 0xD800, u'b', 0xDC00};
    EXPECT_EQ(EncodeUtf8(lone), "a\xEF\xBF\xBD"
                                "b\xEF\xBF\xBD");
    EXPECT_EQ(EncodeUtf8(std::u16string(1, char16_t{0xD83D})), "\xEF\xBF\xBD");
}

} // namespace
} // namespace duzadiz
