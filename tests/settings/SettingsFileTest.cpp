/*
 * Tests the settings file in both directions. ReadSettings turns file bytes into an ordered list
 * of SettingEffect, ApplySettings folds that list into SettingsValues, and WriteSettings renders
 * values as six CRLF lines in a fixed order. Load chains the first two from default values, as a
 * fresh window would. Reading matches exact prefixes per line, accepts CRLF or LF line ends, drops
 * stray CRs, stops at 0x1A and splits long lines into 999-character pieces; out-of-range choices
 * load as -1. ParseSettingsNumber and ReadFileBytes are checked on their own.
 */
#include "settings/SettingsFile.h"
#include "settings/SettingsStore.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace duzadiz {

// gtest finds this through argument-dependent lookup, which is why it sits in namespace duzadiz;
// it makes failed comparisons and traces print every field.
void PrintTo(const SettingsValues& v, std::ostream* os) {
    *os << "{onlyDomain=" << v.onlyDomain << " cutDirs=" << v.cutDirs
        << " lengthText=" << ::testing::PrintToString(v.lengthText) << " charset=" << v.charset
        << " showKeys=" << v.showKeys << " colorScheme=" << v.colorScheme << "}";
}

namespace {

using namespace std::string_literals;

// "A|B" -> "A\r\nB\r\n": keeps the expected files in the tables readable.
std::string Lines(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '|') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    // The final CRLF is added even to empty text, so Lines("") is a lone CRLF.
    return out + "\r\n";
}

// What a fresh window makes of a file.
SettingsValues Load(std::string_view bytes) {
    // Fields that no line touches keep their default values.
    return ApplySettings({}, ReadSettings(bytes));
}

// The same text as a UTF-16 editor would save it: little-endian with a byte-order mark.
std::string Utf16Le(std::string_view ascii) {
    // Correct only for ASCII input: after the FF FE mark, each char becomes that byte followed by
    // a zero byte.
    std::string out = "\xFF\xFE";
    for (const char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

// Six lines of default values; with their CRLFs they come to 80 bytes.
const std::string kDefaultFile = "ONLY_DOMAIN=1\r\nCUT_DIRS=1\r\nPASS_LEN=12\r\nCHARSET=2\r\n"
                                 "SHOW_KEYS=0\r\nCOLOR_SCHEME=0\r\n";

TEST(SettingsFile, DefaultValuesGiveThe80ByteFile) {
    const std::string written = WriteSettings({});
    EXPECT_EQ(written, kDefaultFile);
    EXPECT_EQ(written.size(), 80u);
    EXPECT_EQ(Load(written), SettingsValues{});
}

TEST(SettingsFile, FileContentsToValuesAndBack) {
    // Some outcomes follow the number rule rather than the length field's rule: "abc" and the
    // Latin-1 superscript give 0 and load as "1", while "15abc" gives 15. For the three flags,
    // only the line that changes the default is a rule. So ONLY_DOMAIN=1, CUT_DIRS=1 and
    // SHOW_KEYS=0 do nothing, and "ONLY_DOMAIN=0123" still counts as an unchecked flag. The UTF-16
    // file sets nothing because zero bytes split every key, so no prefix matches.
    const struct {
        const char* what;
        std::string content;
        SettingsValues expected;
        std::string writtenBack; // lines joined by "|"
    } cases[] = {
        {"empty file",
         "",
         {},
         "ONLY_DOMAIN=1|CUT_DIRS=1|PASS_LEN=12|CHARSET=2|SHOW_KEYS=0|COLOR_SCHEME=0"},
        {"every option away from its initial value",
         Lines("ONLY_DOMAIN=0|CUT_DIRS=0|PASS_LEN=30|CHARSET=0|SHOW_KEYS=1|COLOR_SCHEME=6"),
         {.onlyDomain = false,
          .cutDirs = false,
          .lengthText = u"30",
          .charset = 0,
          .showKeys = true,
          .colorScheme = 6},
         "ONLY_DOMAIN=0|CUT_DIRS=0|PASS_LEN=30|CHARSET=0|SHOW_KEYS=1|COLOR_SCHEME=6"},
        {"length above the range",
         "PASS_LEN=250\r\n",
         {.lengthText = u"100"},
         "ONLY_DOMAIN=1|CUT_DIRS=1|PASS_LEN=100|CHARSET=2|SHOW_KEYS=0|COLOR_SCHEME=0"},
        {"length 0",
         "PASS_LEN=0\r\n",
         {.lengthText = u"1"},
         "ONLY_DOMAIN=1|CUT_DIRS=1|PASS_LEN=1|CHARSET=2|SHOW_KEYS=0|COLOR_SCHEME=0"},
        {"negative length",
         "PASS_LEN=-5\r\n",
         {.lengthText = u"1"},
         "ONLY_DOMAIN=1|CUT_DIRS=1|PASS_LEN=1|CHARSET=2|SHOW_KEYS=0|COLOR_SCHEME=0"},
        {"length without digits",
         "PASS_LEN=abc\r\n",
         {.lengthText = u"1"},
         "ONLY_DOMAIN=1|CUT_DIRS=1|PASS_LEN=1|CHARSET=2|SHOW_KEYS=0|COLOR_SCHEME=0"},
        {"length after a blank",
         "PASS_LEN= 7\r\n",
         {.lengthText = u"7"},
         "ONLY_DOMAIN=1|CUT_DIRS=1|PASS_LEN=7|CHARSET=2|SHOW_KEYS=0|COLOR_SCHEME=0"},
        {"length with trailing letters",
         "PASS_LEN=15abc\r\n",
         {.lengthText = u"15"},
         "ONLY_DOMAIN=1|CUT_DIRS=1|PASS_LEN=15|CHARSET=2|SHOW_KEYS=0|COLOR_SCHEME=0"},
        {"Latin-1 superscript one is no digit",
         "PASS_LEN=\xB9\r\n",
         {.lengthText = u"1"},
         "ONLY_DOMAIN=1|CUT_DIRS=1|PASS_LEN=1|CHARSET=2|SHOW_KEYS=0|COLOR_SCHEME=0"},
        {"alphabet outside the list",
         "CHARSET=7\r\n",
         {.charset = -1},
         "ONLY_DOMAIN=1|CUT_DIRS=1|PASS_LEN=12|CHARSET=-1|SHOW_KEYS=0|COLOR_SCHEME=0"},
        {"scheme outside the list",
         "COLOR_SCHEME=8\r\n",
         {.colorScheme = -1},
         "ONLY_DOMAIN=1|CUT_DIRS=1|PASS_LEN=12|CHARSET=2|SHOW_KEYS=0|COLOR_SCHEME=-1"},
        {"what follows a flag's prefix is not examined",
         "ONLY_DOMAIN=0123\r\nSHOW_KEYS=1x\r\n",
         {.onlyDomain = false, .showKeys = true},
         "ONLY_DOMAIN=0|CUT_DIRS=1|PASS_LEN=12|CHARSET=2|SHOW_KEYS=1|COLOR_SCHEME=0"},
        {"lines that match no rule",
         Lines("ONLY_DOMAIN=1|ONLY_DOMAIN=|only_domain=0| ONLY_DOMAIN=0|ONLY_DOMAIN = 0|"
               "CUT_DIRS=1|SHOW_KEYS=0|Charset=0|[Settings]|PASS_LEN 5"),
         {},
         "ONLY_DOMAIN=1|CUT_DIRS=1|PASS_LEN=12|CHARSET=2|SHOW_KEYS=0|COLOR_SCHEME=0"},
        {"LF-only line ends",
         "CUT_DIRS=0\nPASS_LEN=30\nCOLOR_SCHEME=3\n",
         {.cutDirs = false, .lengthText = u"30", .colorScheme = 3},
         "ONLY_DOMAIN=1|CUT_DIRS=0|PASS_LEN=30|CHARSET=2|SHOW_KEYS=0|COLOR_SCHEME=3"},
        {"CR in the middle of key and value",
         "CUT_\rDIRS=0\r\nPASS_LEN=2\r5\r\n",
         {.cutDirs = false, .lengthText = u"25"},
         "ONLY_DOMAIN=1|CUT_DIRS=0|PASS_LEN=25|CHARSET=2|SHOW_KEYS=0|COLOR_SCHEME=0"},
        {"a lone CR does not end the line",
         "CHARSET=1\rCOLOR_SCHEME=3\r\n",
         {.charset = 1},
         "ONLY_DOMAIN=1|CUT_DIRS=1|PASS_LEN=12|CHARSET=1|SHOW_KEYS=0|COLOR_SCHEME=0"},
        {"nothing after 0x1A is read",
         "CHARSET=1\r\nPASS_LEN=4\x1A"
         "2\r\nCHARSET=3\r\n",
         {.lengthText = u"4", .charset = 1},
         "ONLY_DOMAIN=1|CUT_DIRS=1|PASS_LEN=4|CHARSET=1|SHOW_KEYS=0|COLOR_SCHEME=0"},
        {"last line without a line end",
         "SHOW_KEYS=1\r\nCOLOR_SCHEME=5",
         {.showKeys = true, .colorScheme = 5},
         "ONLY_DOMAIN=1|CUT_DIRS=1|PASS_LEN=12|CHARSET=2|SHOW_KEYS=1|COLOR_SCHEME=5"},
        {"a key twice takes effect twice",
         "PASS_LEN=30\r\nCHARSET=9\r\nPASS_LEN=40\r\nCHARSET=0\r\n",
         {.lengthText = u"40", .charset = 0},
         "ONLY_DOMAIN=1|CUT_DIRS=1|PASS_LEN=40|CHARSET=0|SHOW_KEYS=0|COLOR_SCHEME=0"},
        {"UTF-16 file",
         Utf16Le("ONLY_DOMAIN=0\r\nCHARSET=0\r\nSHOW_KEYS=1\r\n"),
         {},
         "ONLY_DOMAIN=1|CUT_DIRS=1|PASS_LEN=12|CHARSET=2|SHOW_KEYS=0|COLOR_SCHEME=0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SettingsValues values = Load(c.content);
        EXPECT_EQ(values, c.expected);
        // In every case the write gives all six keys in the same order, whatever the file held. A
        // key missing from the file, or given twice, is written once with its loaded value.
        EXPECT_EQ(WriteSettings(values), Lines(c.writtenBack));
    }
}

// Changes one field at a time from the defaults. Each charset from -1 to 3, each scheme from -1 to
// 7 and each length from 1 to 100 must load back as written, -1 included.
TEST(SettingsFile, EveryOptionValueSurvivesARoundTrip) {
    std::vector<SettingsValues> all;
    all.push_back({.onlyDomain = false});
    all.push_back({.cutDirs = false});
    all.push_back({.showKeys = true});
    for (int n = 1; n <= 100; ++n) {
        const std::string digits = std::to_string(n);
        all.push_back({.lengthText = std::u16string(digits.begin(), digits.end())});
    }
    for (int i = -1; i <= 3; ++i) {
        all.push_back({.charset = i});
    }
    for (int i = -1; i <= 7; ++i) {
        all.push_back({.colorScheme = i});
    }
    for (const SettingsValues& values : all) {
        SCOPED_TRACE(::testing::PrintToString(values));
        EXPECT_EQ(Load(WriteSettings(values)), values);
    }
}

TEST(SettingsFile, LengthTextIsWrittenAsItStands) {
    const struct {
        std::u16string lengthText;
        std::string bytes; // after "PASS_LEN="
        std::u16string readBack;
    } cases[] = {
        {u"", "", u"1"},
        {u" 7", " 7", u"7"},
        {u"007", "007", u"7"},
        {u"250", "250", u"100"},
        {u"1\u0434", "1?", u"1"},                   // Cyrillic letter
        {u"\u00E9\u00FF\u0100", "\xE9\xFF?", u"1"}, // Latin-1 kept as bytes, U+0100 is not
        {u"1\U0001F600", "1??", u"1"},              // one "?" per UTF-16 code unit
        {u"\0"
         u"5"s,
         "\0"
         "5"s,
         u"1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.lengthText));
        const std::string written = WriteSettings({.lengthText = c.lengthText});
        EXPECT_EQ(written, "ONLY_DOMAIN=1\r\nCUT_DIRS=1\r\nPASS_LEN=" + c.bytes +
                               "\r\nCHARSET=2\r\nSHOW_KEYS=0\r\nCOLOR_SCHEME=0\r\n");
        EXPECT_EQ(Load(written).lengthText, c.readBack);
    }
}

TEST(SettingsFile, LongLinesAreReadInPiecesOf999) {
    // A line is read at most 999 characters at a time, and each piece is matched as a line of its
    // own. With 998 x's, "C" ends the first piece and "HARSET=1" starts the second, which matches
    // nothing. "PASS_LEN=" plus 989 zeros plus "7" fills exactly 999, so the trailing "5" starts a
    // new piece and the length is 7. Dropped CRs are not counted: 500 plus 499 x's make the 999.
    const std::string x998(998, 'x');
    const std::string x999(999, 'x');
    const struct {
        const char* what;
        std::string content;
        SettingsValues expected;
    } cases[] = {
        {"the second piece starts a rule", x999 + "CHARSET=1\r\n", {.charset = 1}},
        {"a prefix across the boundary matches nothing", x998 + "CHARSET=1\r\n", {}},
        {"1500 characters make two lines",
         x999 + "PASS_LEN=7" + std::string(491, 'y') + "\r\n",
         {.lengthText = u"7"}},
        {"a third piece", x999 + x999 + "COLOR_SCHEME=4", {.colorScheme = 4}},
        {"the number stops at the boundary",
         "PASS_LEN=" + std::string(989, '0') + "7" + "5",
         {.lengthText = u"7"}},
        {"the first piece is a rule of its own",
         "CHARSET=3" + std::string(990, ' ') + "PASS_LEN=5",
         {.lengthText = u"5", .charset = 3}},
        {"skipped CRs do not count",
         std::string(500, 'x') + "\r" + std::string(499, 'x') + "CHARSET=1\r\n",
         {.charset = 1}},
        {"a 999-character line and its line end", x999 + "\r\nCHARSET=0\r\n", {.charset = 0}},
        {"a 999-character line with LF only", x999 + "\nCHARSET=0\n", {.charset = 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Load(c.content), c.expected);
    }
}

TEST(SettingsFile, LinesBecomeEffectsInFileOrder) {
    // The window runs the check boxes' handlers and the scheme change for these effects, so
    // their order and number matter beyond the final values.
    const std::vector<SettingEffect> expected = {
        {SettingKind::SetColorScheme, 3}, {SettingKind::UncheckOnlyDomain, 0},
        {SettingKind::SetLength, -5},     {SettingKind::UncheckOnlyDomain, 0},
        {SettingKind::CheckShowKeys, 0},  {SettingKind::SetCharset, 0},
        {SettingKind::UncheckCutDirs, 0},
    };
    // Only lines that match a rule give an effect, in file order. The blank line gives none, the
    // repeated ONLY_DOMAIN=0 gives a second UncheckOnlyDomain, PASS_LEN=-5 passes -5 through
    // unclamped, and "CHARSET=" with no digits sets 0. Flag effects carry 0 as their value, and
    // the last line counts even without a line end.
    EXPECT_EQ(ReadSettings("COLOR_SCHEME=3\r\nONLY_DOMAIN=0\r\nPASS_LEN=-5\r\n\r\nONLY_DOMAIN=0\n"
                           "SHOW_KEYS=1\r\nCHARSET=\r\nCUT_DIRS=0"),
              expected);
    EXPECT_TRUE(ReadSettings("").empty());
    // 0x1A ends reading even as the first byte, so nothing after it is seen.
    EXPECT_TRUE(ReadSettings("\x1A"
                             "CHARSET=1")
                    .empty());
}

TEST(SettingsFile, NumberRule) {
    // Leading blanks are the C-locale spaces only, one optional sign may follow, and digits run
    // until the first non-digit; no digits gives 0. Overflow wraps modulo 2^32 instead of failing
    // as ParseLength does. For example, 4294967308 is 2^32 + 12 and reads as 12, and 2147483648
    // reads as the minimum.
    const struct {
        std::string text;
        std::int32_t expected;
    } cases[] = {
        {" 15", 15},
        {"+7", 7},
        {"-3", -3},
        {"20abc", 20},
        {"abc", 0},
        {"", 0},
        {"- 5", 0},
        {"+-5", 0},
        {"-", 0},
        {" \t\n\v\f\r9", 9},
        {"\xA0"
         "9",
         0}, // a Latin-1 no-break space is not a blank
        {"\0"
         "9"s,
         0},
        {"12 34", 12},
        {"0012", 12},
        {"2147483647", 2147483647},
        {"2147483648", -2147483647 - 1},
        {"-2147483648", -2147483647 - 1},
        {"4294967308", 12},
        {"-4294967308", -12},
        {"99999999999999999999", 1661992959},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.text));
        EXPECT_EQ(ParseSettingsNumber(c.text), c.expected);
    }
}

class SettingsFileOnDisk : public ::testing::Test {
protected:
    void TearDown() override { std::remove(path_.c_str()); }
    // Each test here writes the same file under gtest's temporary folder, and TearDown deletes it
    // after each test.
    const std::string path_ = ::testing::TempDir() + "duzadiz_settings_test.ini";
};

TEST_F(SettingsFileOnDisk, ReadsEveryByte) {
    // NUL, 0xFF, 0x1A, lone LF and CR bytes and 10000 more bytes must all come back unchanged.
    // ReadFileBytes does no text-mode translation and does not stop at 0x1A, which only
    // ReadSettings treats as an end. The s suffix keeps the embedded NUL.
    const std::string bytes = "ONLY_DOMAIN=0\r\n\0\xFF\x1A\n\r"s + std::string(10000, 'z');
    {
        std::ofstream out(path_, std::ios::binary);
        out << bytes;
    }
    EXPECT_EQ(ReadFileBytes(path_), bytes);
}

TEST_F(SettingsFileOnDisk, EmptyFileIsNotMissing) {
    // An existing empty file gives an empty string, not nullopt, so callers can tell it apart from
    // a missing file.
    std::ofstream(path_, std::ios::binary).close();
    EXPECT_EQ(ReadFileBytes(path_), "");
}

TEST(SettingsFile, UnreadableFileGivesNothing) {
    EXPECT_EQ(ReadFileBytes(::testing::TempDir() + "no_such_folder/Duzadiz.ini"), std::nullopt);
    // A path that names a folder fails the same way as a missing file.
    EXPECT_EQ(ReadFileBytes(::testing::TempDir()), std::nullopt); // a folder
}

} // namespace
} // namespace duzadiz
