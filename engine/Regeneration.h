#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace duzadiz {

inline constexpr int kSlotCount = 5;
inline constexpr std::int32_t kDefaultLength = 12;
inline constexpr std::int32_t kMinLength = 1;
inline constexpr std::int32_t kMaxLength = 100;

// Everything the five passwords are derived from, as the window's fields hold it.
struct SlotInputs {
    std::u16string address;
    std::array<std::u16string, kSlotCount> keys;
    std::u16string lengthText = u"12";
    std::int32_t alphabetChoice = 2; // -1 when the list has no selection
};

using SlotPasswords = std::array<std::u16string, kSlotCount>;

// The length field's text to an integer: leading spaces, an optional sign, then decimal
// digits or hex digits after "$", "x", "X", "0x" or "0X", and nothing after the digits.
// Anything else, or a value outside 32 bits, gives `fallback`.
std::int32_t ParseLength(std::u16string_view text, std::int32_t fallback);

// What the length field holds after the focus leaves it: the parsed value limited to
// 1..100, as plain decimal digits.
std::u16string LengthTextOnExit(std::u16string_view text);

// The five passwords; the length is parsed once and passed on unclamped.
SlotPasswords GeneratePasswords(const SlotInputs& inputs);

} // namespace duzadiz
