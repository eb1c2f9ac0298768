#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace duzadiz {

// Strict: an overlong form, a surrogate, a value above U+10FFFF, a stray continuation byte
// or a cut-off sequence gives nothing rather than a guess.
std::optional<std::u16string> DecodeUtf8(std::string_view bytes);

// A lone surrogate becomes U+FFFD.
std::string EncodeUtf8(std::u16string_view text);

} // namespace duzadiz
