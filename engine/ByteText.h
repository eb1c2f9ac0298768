#pragma once

#include <string>
#include <string_view>

namespace duzadiz {

// The derivation works on single-byte text in Windows-1251 on every platform, so that
// a key typed in Cyrillic gives the same password wherever the program runs.

// One byte per code point; a code point outside the code page becomes one "?".
// A surrogate pair counts as one code point, a lone surrogate too.
std::string ToSystemBytes(std::u16string_view text);

// One character per byte; 0x98, the code page's one unassigned byte, becomes U+FFFD.
std::u16string FromSystemBytes(std::string_view bytes);

} // namespace duzadiz
