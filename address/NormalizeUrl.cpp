#include "address/NormalizeUrl.h"

namespace duzadiz {

namespace {

constexpr bool IsSeparator(char16_t c) {
    return c == u'/' || c == u'\\';
}

// Everything before the first separator that follows the first full stop.
std::u16string_view CutDirectories(std::u16string_view text) {
    const auto dot = text.find(u'.');
    if (dot == std::u16string_view::npos) {
        return text;
    }
    for (auto i = dot + 1; i < text.size(); ++i) {
        if (IsSeparator(text[i])) {
            return text.substr(0, i);
        }
    }
    return text;
}

// What follows the first "//" or "\\", up to the next separator of either kind.
std::u16string_view OnlyDomain(std::u16string_view text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (IsSeparator(text[i]) && text[i + 1] == text[i]) {
            text.remove_prefix(i + 2);
            break;
        }
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsSeparator(text[i])) {
            return text.substr(0, i);
        }
    }
    return text;
}

} // namespace

std::u16string NormalizeUrl(std::u16string_view text, bool cutDirectories, bool onlyDomain) {
    if (cutDirectories) {
        text = CutDirectories(text);
    }
    if (onlyDomain) {
        text = OnlyDomain(text);
    }
    return std::u16string(text);
}

} // namespace duzadiz
