/*
 * Converts between UTF-8 bytes and UTF-16 for the command line. DecodeUtf8 checks every sequence
 * and builds UTF-16, splitting code points above U+FFFF into surrogate pairs through
 * AppendCodePoint. EncodeUtf8 walks the UTF-16 units, joins valid pairs and writes each code point
 * through AppendUtf8.
 */
#include "cli/Utf8.h"

namespace duzadiz {

namespace {

// Continuation bytes have the form 10xxxxxx, that is 0x80 to 0xBF.
bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

void AppendCodePoint(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
        return;
    }
    // Example for U+1F600: subtracting gives 0xF600; the high unit is 0xD800+0x3D=0xD83D and the
    // low unit is 0xDC00+0x200=0xDE00.
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
}

void AppendUtf8(std::string& out, char32_t c) {
    const auto put = [&out](char32_t byte) { out.push_back(static_cast<char>(byte)); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | (c >> 6));
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        put(0xE0 | (c >> 12));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | (c >> 18));
        put(0x80 | ((c >> 12) & 0x3F));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    }
}

} // namespace

std::optional<std::u16string> DecodeUtf8(std::string_view bytes) {
    std::u16string out;
    // Each UTF-16 unit takes at least one byte, so the byte count bounds the result's length.
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        std::size_t count;
        char32_t c;
        char32_t smallest; // anything below this is an overlong form
        // C0 and C1 could only start overlong two-byte forms, so the two-byte range starts at C2.
        if (lead >= 0xC2 && lead <= 0xDF) {
            count = 1;
            c = lead & 0x1F;
            smallest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            count = 2;
            c = lead & 0x0F;
            smallest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            count = 3;
            c = lead & 0x07;
            smallest = 0x10000;
        } else {
            return std::nullopt; // a continuation byte, C0, C1 or F5..FF
        }
        // Counts the bytes left after the lead; this cannot underflow because i < size. A lone E0
        // at the end leaves 0 < 2 and fails.
        if (bytes.size() - i - 1 < count) {
            return std::nullopt;
        }
        for (std::size_t k = 1; k <= count; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if (!IsContinuation(next)) {
                return std::nullopt;
            }
            // Example D0 94: the lead gives 0x10, then (0x10<<6)|0x14 = 0x414.
            c = (c << 6) | (next & 0x3F);
        }
        // Rejects overlong forms, such as E0 80 80, which gives 0 < 0x800, and values above the
        // limit, such as F4 90 80 80, which gives 0x110000.
        if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            return std::nullopt;
        }
        AppendCodePoint(out, c);
        i += count + 1;
    }
    return out;
}

std::string EncodeUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // Recombines a pair, the inverse of AppendCodePoint.
            AppendUtf8(out, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

} // namespace duzadiz
