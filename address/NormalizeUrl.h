#pragma once

#include <string>
#include <string_view>

namespace duzadiz {

// The part of a site address that takes part in the derivation: always one contiguous
// piece of `text`, and idempotent. Cutting directories runs first, then only-domain.
std::u16string NormalizeUrl(std::u16string_view text, bool cutDirectories, bool onlyDomain);

} // namespace duzadiz
