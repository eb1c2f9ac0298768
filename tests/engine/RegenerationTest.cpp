/*
 * Tests the layer between the window's fields and DerivePassword. ParseLength reads the length
 * text as a 32-bit integer, allowing leading spaces, a sign and the hexadecimal prefixes $, x and
 * 0x, and returns the given fallback for anything else. LengthTextOnExit rewrites the field as 12
 * when the text does not parse and clamps it to 1..100 otherwise. GeneratePasswords derives one
 * password per slot from the shared address, length text and alphabet choice. It uses the parsed
 * length without that clamp, capped only at kMaxPasswordLength.
 */
#include "engine/Regeneration.h"

#include "engine/ByteText.h"
#include "engine/Derivation.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace duzadiz;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// `parsed` is empty where the text must give the fallback; `onExit` is what the length
// field holds after the focus leaves it.
struct LengthCase {
    std::u16string text;
    std::optional<std::int32_t> parsed;
    std::u16string onExit;
};

TEST(LengthTextTest, ParseAndExitRule) {
    // Decimal text is range-checked, so 2147483648 fails, while up to eight hex digits are taken
    // as a bit pattern: $FFFFFFFF is -1. A sign then negates with wrapping, so -$FFFFFFFF is 1 and
    // -$80000000 stays the minimum. Values such as 0, -5 and 250 do parse; only the exit rule
    // clamps them. Leading spaces pass, but tabs, no-break spaces, trailing spaces and full-width
    // digits do not.
    const std::vector<LengthCase> cases = {
        {u"abc", {}, u"12"},
        {u"0", 0, u"1"},
        {u"-5", -5, u"1"},
        {u"250", 250, u"100"},
        {u" 7", 7, u"7"},
        {u"$A", 10, u"10"},
        {u"7 ", {}, u"12"},
        {u"", {}, u"12"},
        {u"   ", {}, u"12"},
        {u"30", 30, u"30"},
        {u"100", 100, u"100"},
        {u"101", 101, u"100"},
        {u"1", 1, u"1"},
        {u"+8", 8, u"8"},
        {u"  -0", 0, u"1"},
        {u"007", 7, u"7"},
        {u"00000000000000000042", 42, u"42"},
        // Hexadecimal: every prefix, either case of digit.
        {u"$a", 10, u"10"},
        {u"x1F", 31, u"31"},
        {u"X1f", 31, u"31"},
        {u"0x20", 32, u"32"},
        {u"0X20", 32, u"32"},
        {u"$00000040", 64, u"64"},
        {u"$FFFFFFFF", -1, u"1"},
        {u"$7FFFFFFF", kMax, u"100"},
        {u"$80000000", kMin, u"1"},
        // A sign negates the 32-bit pattern, wrapping.
        {u"-$A", -10, u"1"},
        {u"+0x1e", 30, u"30"},
        {u"-$FFFFFFFF", 1, u"1"},
        {u"-$80000000", kMin, u"1"},
        // 32-bit limits of decimal text.
        {u"2147483647", kMax, u"100"},
        {u"2147483648", {}, u"12"},
        {u"-2147483648", kMin, u"1"},
        {u"-2147483649", {}, u"12"},
        {u"99999999999999999999", {}, u"12"},
        // More than eight hex digits, even leading zeros.
        {u"$100000000", {}, u"12"},
        {u"$000000040", {}, u"12"},
        // A sign or prefix without digits, or anything after or inside the digits.
        {u"-", {}, u"12"},
        {u"+", {}, u"12"},
        {u"$", {}, u"12"},
        {u"0x", {}, u"12"},
        {u"-x", {}, u"12"},
        {u"$G", {}, u"12"},
        {u"0x1G", {}, u"12"},
        {u"$ A", {}, u"12"},
        {u"00x5", {}, u"12"},
        {u"0x-5", {}, u"12"},
        {u"--5", {}, u"12"},
        {u"+ 7", {}, u"12"},
        {u"1 2", {}, u"12"},
        {u"1.5", {}, u"12"},
        {u"12abc", {}, u"12"},
        {u"\t7", {}, u"12"},
        {u"\u00A07", {}, u"12"},
        {u"\uFF11\uFF12", {}, u"12"}, // full-width digits
    };
    // No case parses to -777, so a fallback result cannot pass for a parsed one.
    constexpr std::int32_t kFallback = -777;
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(ParseLength(c.text, kFallback), c.parsed.value_or(kFallback));
        EXPECT_EQ(LengthTextOnExit(c.text), c.onExit);
    }
}

// A small window: two slots share a key, one is empty, one holds Cyrillic.
class GeneratePasswordsTest : public testing::Test {
protected:
    // Slots 0 and 2 share a key, slot 1 is empty and slot 3 is Cyrillic. The length text and
    // alphabet choice stay at their SlotInputs defaults, which the tests below show act as 12 and
    // 2.
    GeneratePasswordsTest() {
        inputs.address = u"example.com";
        inputs.keys = {u"alpha", u"", u"alpha", u"ключ", u"beta"};
    }

    // Computes a slot's password with DerivePassword directly, so the test checks how
    // GeneratePasswords wires each slot rather than the derivation itself.
    std::u16string Expected(int slot, std::int32_t length) const {
        return DerivePassword(ToSystemBytes(inputs.address), ToSystemBytes(inputs.keys[slot]),
                              inputs.alphabetChoice, length);
    }

    SlotInputs inputs;
};

TEST_F(GeneratePasswordsTest, EverySlotUsesTheParsedLengthUnclamped) {
    struct Case {
        std::u16string lengthText;
        std::size_t size;
    };
    // "abc" falls back to 12. "0" and "-5" give empty passwords, not the 1 that the exit rule
    // would show. "250" is cut to kMaxPasswordLength.
    const std::vector<Case> cases = {
        {u"12", 12},  {u"30", 30}, {u" 7", 7}, {u"$A", 10},
        {u"abc", 12}, {u"0", 0},   {u"-5", 0}, {u"250", kMaxPasswordLength},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.lengthText));
        inputs.lengthText = c.lengthText;
        const SlotPasswords passwords = GeneratePasswords(inputs);
        for (int slot = 0; slot < kSlotCount; ++slot) {
            EXPECT_EQ(passwords[slot].size(), c.size);
            EXPECT_EQ(passwords[slot], Expected(slot, static_cast<std::int32_t>(c.size)));
        }
    }
}

TEST_F(GeneratePasswordsTest, SlotsFollowTheirKeys) {
    const SlotPasswords passwords = GeneratePasswords(inputs);
    EXPECT_EQ(passwords[0], passwords[2]);
    EXPECT_NE(passwords[0], passwords[4]);
    EXPECT_EQ(passwords[1], DerivePassword("example.com", "", 2, 12));
    // These bytes are "ключ" in the code page, so keys are converted to bytes before deriving.
    EXPECT_EQ(passwords[3], DerivePassword("example.com", "\xEA\xEB\xFE\xF7", 2, 12));

    inputs.address.clear();
    EXPECT_EQ(GeneratePasswords(inputs)[1], u"000000000000");
}

TEST_F(GeneratePasswordsTest, NoSelectionUsesTheFourthAlphabet) {
    inputs.alphabetChoice = 3;
    const SlotPasswords fourth = GeneratePasswords(inputs);
    inputs.alphabetChoice = -1;
    EXPECT_EQ(GeneratePasswords(inputs), fourth);
    inputs.alphabetChoice = 2;
    EXPECT_NE(GeneratePasswords(inputs), fourth);
}

} // namespace
