/*
 * Turns the window's text fields into the five slot passwords and tidies the length field.
 * ParseLength reads the length text for both GeneratePasswords and LengthTextOnExit.
 * GeneratePasswords converts each slot's key and the shared address with ToSystemBytes, then hands
 * them to DerivePassword with the parsed length and the alphabet choice.
 */
#include "engine/Regeneration.h"

#include "engine/ByteText.h"
#include "engine/Derivation.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>

namespace duzadiz {
namespace {

// Gives the value of one hex digit in either case, or -1 for any other character, which makes the
// caller return the fallback.
int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

} // namespace

// A sign in front of a hex number negates its 32-bit pattern with wrap-around: "-$A" is
// -10, "-$FFFFFFFF" is 1 and "-$80000000" stays the lowest value.
std::int32_t ParseLength(std::u16string_view text, std::int32_t fallback) {
    std::size_t i = 0;
    // Only the space character is skipped, so a tab, or a space after the sign, makes the text
    // invalid.
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    const std::u16string_view rest = text.substr(i);
    if (rest.empty())
        return fallback;

    std::size_t prefix = 0;
    if (rest[0] == u'$' || rest[0] == u'x' || rest[0] == u'X')
        prefix = 1;
    else if (rest.size() >= 2 && rest[0] == u'0' && (rest[1] == u'x' || rest[1] == u'X'))
        prefix = 2;

    if (prefix != 0) {
        const std::u16string_view digits = rest.substr(prefix);
        // More than eight digits is refused even when the leading ones are zero: "$000000001"
        // gives the fallback.
        if (digits.empty() || digits.size() > 8)
            return fallback;
        std::uint32_t pattern = 0;
        for (char16_t c : digits) {
            const int d = HexDigit(c);
            if (d < 0)
                return fallback;
            pattern = (pattern << 4) | static_cast<std::uint32_t>(d);
        }
        if (negative)
            pattern = 0u - pattern;
        return static_cast<std::int32_t>(pattern);
    }

    // The magnitude of the lowest value is one above the highest, hence the wider type.
    const std::int64_t limit =
        negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                 : std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (char16_t c : rest) {
        if (c < u'0' || c > u'9')
            return fallback;
        value = value * 10 + (c - u'0');
        // The check runs after every digit, so value never passes 2147483648 before the next
        // multiply, and the 64-bit arithmetic cannot overflow.
        if (value > limit)
            return fallback;
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::u16string LengthTextOnExit(std::u16string_view text) {
    const std::int32_t length =
        std::clamp(ParseLength(text, kDefaultLength), kMinLength, kMaxLength);
    const std::string digits = std::to_string(length);
    return std::u16string(digits.begin(), digits.end());
}

SlotPasswords GeneratePasswords(const SlotInputs& inputs) {
    // A length of "150" therefore gives 150 characters here, though the field shows 100 once the
    // focus leaves it. DerivePassword caps the length at 199 and gives "" for 0 or less.
    const std::int32_t length = ParseLength(inputs.lengthText, kDefaultLength);
    SlotPasswords passwords;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const std::string key = ToSystemBytes(inputs.keys[slot]);
        const std::string address = ToSystemBytes(inputs.address);
        passwords[slot] = DerivePassword(address, key, inputs.alphabetChoice, length);
    }
    return passwords;
}

} // namespace duzadiz
