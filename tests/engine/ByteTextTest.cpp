/*
 * Checks the two conversions between UTF-16 text and Windows-1251 bytes. FromSystemBytes reads
 * each byte as one character of the code page, and reads the unassigned 0x98 as U+FFFD.
 * ToSystemBytes writes each code page character as its byte and anything else as a single "?". The
 * tests pin the whole upper half of the table, prove that the mapping is exact in both directions,
 * and fix how surrogate pairs, lone surrogates and NULs come out.
 */
#include "engine/ByteText.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using duzadiz::FromSystemBytes;
using duzadiz::ToSystemBytes;

// Bytes from first through 255 in order, so AllBytesFrom(0x80) is the 128 upper-half bytes and the
// first 0x80 bytes of AllBytesFrom(0) are ASCII, NUL included.
std::string AllBytesFrom(int first) {
    std::string bytes;
    for (int b = first; b < 256; ++b)
        bytes.push_back(static_cast<char>(b));
    return bytes;
}

TEST(ByteTextTest, BytesReadAsWindows1251) {
    std::u16string ascii;
    for (char16_t c = 0; c < 0x80; ++c)
        ascii.push_back(c);
    EXPECT_EQ(FromSystemBytes(AllBytesFrom(0).substr(0, 0x80)), ascii);

    const std::u16string upperHalf = u"ЂЃ‚ѓ„…†‡€‰Љ‹ЊЌЋЏ"
                                     u"ђ‘’“”•–—\uFFFD™љ›њќћџ"
                                     u"\u00A0ЎўЈ¤Ґ¦§Ё©Є«¬\u00AD®Ї"
                                     u"°±Ііґµ¶·ё№є»јЅѕї"
                                     u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
                                     u"абвгдежзийклмнопрстуфхцчшщъыьэюя";
    EXPECT_EQ(FromSystemBytes(AllBytesFrom(0x80)), upperHalf);
    // The code page leaves 0x98 unassigned.
    EXPECT_EQ(FromSystemBytes("\x98"), u"\uFFFD");
}

// Every character of the code page maps back to its byte, and nothing else in the basic
// plane gets a byte: no best-fit such as "é" to "e".
TEST(ByteTextTest, ExactlyTheCodePageCharactersHaveBytes) {
    // Counts code points above U+007F that get a real byte; 127 is the 128 upper-half bytes less
    // the unassigned 0x98.
    int mapped = 0;
    for (char32_t c = 0x80; c <= 0xFFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const std::string bytes = ToSystemBytes(std::u16string(1, static_cast<char16_t>(c)));
        ASSERT_EQ(bytes.size(), 1u) << "U+" << std::hex << unsigned(c);
        if (bytes == "?")
            continue;
        ++mapped;
        EXPECT_EQ(FromSystemBytes(bytes), std::u16string(1, static_cast<char16_t>(c)))
            << "U+" << std::hex << unsigned(c);
    }
    EXPECT_EQ(mapped, 127);

    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        // 0x98 is left out because it reads as U+FFFD, which writes back as "?" and so cannot
        // round-trip.
        if (b != 0x98) {
            EXPECT_EQ(ToSystemBytes(FromSystemBytes(byte)), byte) << "byte " << b;
        }
    }
}

TEST(ByteTextTest, EachMissingCodePointBecomesOneQuestionMark) {
    constexpr char16_t kHigh = 0xD83D;
    constexpr char16_t kLow = 0xDE00;
    struct Case {
        std::u16string text;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {u"", ""},
        {u"Ёжик ключ", "\xA8\xE6\xE8\xEA \xEA\xEB\xFE\xF7"},
        {u"caf\u00E9", "caf?"},
        {u"\u0100\u4E2D", "??"},
        {u"\uFFFD", "?"},
        {u"\U0001F600", "?"},
        {u"a\U0001F600b\U00010000", "a?b?"},
        {{u'a', kHigh}, "a?"},
        {{kHigh, u'b'}, "?b"},
        {{kLow}, "?"},
        {{kLow, kHigh}, "??"},
        {{kHigh, kHigh, kLow}, "??"},
        {std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToSystemBytes(c.text), c.bytes) << testing::PrintToString(c.text);
}

} // namespace
