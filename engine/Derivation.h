#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace duzadiz {

// The longest password ever produced; longer requests give the first this many characters.
inline constexpr std::int32_t kMaxPasswordLength = 199;

// Pure and re-entrant. `address` and `key` are byte text from ToSystemBytes.
// Choices 0..2 pick the digits, the Latin and the Latin-with-signs alphabets; every other
// value picks the alphabet with Cyrillic letters. A length of 0 or less gives "".
std::u16string DerivePassword(std::string_view address, std::string_view key,
                              std::int32_t alphabetChoice, std::int32_t length);

} // namespace duzadiz
