// Input: one byte whose two low bits are the options (bit 0 cut directories, bit 1 only
// domain), then the address as little-endian UTF-16 code units.
#include "address/NormalizeUrl.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool IsSeparator(char16_t c) {
    return c == u'/' || c == u'\\';
}

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool cut = (data[0] & 1) != 0;
    const bool domain = (data[0] & 2) != 0;
    std::u16string text;
    for (std::size_t i = 1; i + 1 < size; i += 2) {
        text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    }

    const std::u16string out = duzadiz::NormalizeUrl(text, cut, domain);
    Check(text.find(out) != std::u16string::npos);
    Check(duzadiz::NormalizeUrl(out, cut, domain) == out);
    if (!cut && !domain) {
        Check(out == text);
    }
    if (domain) {
        for (const char16_t c : out) {
            Check(!IsSeparator(c));
        }
    }
    if (cut && !domain) {
        // Cutting only ever keeps a start of the text, with no separator after its first ".".
        Check(text.compare(0, out.size(), out) == 0);
        const auto dot = out.find(u'.');
        if (dot != std::u16string::npos) {
            for (std::size_t i = dot; i < out.size(); ++i) {
                Check(!IsSeparator(out[i]));
            }
        }
    }
    return 0;
}
