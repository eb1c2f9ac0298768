/*
 * Maps UTF-16 text to the single bytes of a code page and back. The lower 128 bytes are ASCII, and
 * tables::CodePageUpperHalf gives the code point of each byte from 0x80 up. Everything else is
 * derived from that table at compile time: two 256-slot direct pages and a sorted list for code
 * points from U+2000. ToSystemBytes writes one byte per character, using '?' for any the page
 * lacks, and FromSystemBytes reads each byte back through the forward table.
 */
#include "engine/ByteText.h"

#include "engine/Tables.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace duzadiz {
namespace {

constexpr char kSubstitute = '?';

// Reverse lookups, all derived from the one forward table. Zero marks a code point the code
// page lacks: no upper-half byte maps to U+0000.
struct PageTable {
    char16_t first;
    std::array<std::uint8_t, 256> bytes;
};

constexpr PageTable MakePage(char16_t first) {
    PageTable page{first, {}};
    for (std::size_t i = 0; i < tables::CodePageUpperHalf.size(); ++i) {
        const char16_t c = tables::CodePageUpperHalf[i];
        // 0xFFFD marks a byte with no character and is left out. Every byte stored is 0x80 or
        // more, so zero stays free to mean absent.
        if (c != 0xFFFD && c >= first && c - first < 256)
            page.bytes[c - first] = static_cast<std::uint8_t>(0x80 + i);
    }
    return page;
}

constexpr PageTable kLatin1Page = MakePage(0x0000);
// Covers U+0400 to U+04FF; everything below U+0100 goes to kLatin1Page.
constexpr PageTable kCyrillicPage = MakePage(0x0400);

struct Entry {
    char16_t codePoint;
    std::uint8_t byte;
};

// The punctuation above U+2000: few enough for a binary search.
constexpr std::size_t kPunctuationCount = [] {
    // Counted first, because the array below needs its size as a constant.
    std::size_t n = 0;
    for (char16_t c : tables::CodePageUpperHalf)
        n += (c >= 0x2000 && c != 0xFFFD) ? 1 : 0;
    return n;
}();

constexpr std::array<Entry, kPunctuationCount> kPunctuation = [] {
    std::array<Entry, kPunctuationCount> entries{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < tables::CodePageUpperHalf.size(); ++i) {
        const char16_t c = tables::CodePageUpperHalf[i];
        if (c >= 0x2000 && c != 0xFFFD)
            entries[n++] = Entry{c, static_cast<std::uint8_t>(0x80 + i)};
    }
    // Sorted by code point so that ByteFor can use lower_bound; the table itself is in byte order.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.codePoint < b.codePoint; });
    return entries;
}();

char ByteFor(char16_t c) {
    std::uint8_t byte = 0;
    if (c < 0x0100)
        byte = kLatin1Page.bytes[c];
    else if (c >= kCyrillicPage.first && c < kCyrillicPage.first + 256)
        byte = kCyrillicPage.bytes[c - kCyrillicPage.first];
    else if (c >= 0x2000) {
        const auto it =
            std::lower_bound(kPunctuation.begin(), kPunctuation.end(), c,
                             [](const Entry& e, char16_t value) { return e.codePoint < value; });
        // lower_bound returns the first entry not below c, so the equality test is needed: a
        // missing code point lands on its neighbour.
        if (it != kPunctuation.end() && it->codePoint == c)
            byte = it->byte;
    }
    return byte != 0 ? static_cast<char>(byte) : kSubstitute;
}

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace

std::string ToSystemBytes(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // ASCII passes through unchanged, without a lookup.
        if (c < 0x80) {
            bytes.push_back(static_cast<char>(c));
        } else if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // Every code point beyond U+FFFF is missing from the code page.
            bytes.push_back(kSubstitute);
            // The pair gives a single '?', so the output never has more bytes than the input has
            // units.
            ++i;
        } else {
            bytes.push_back(ByteFor(c));
        }
    }
    return bytes;
}

std::u16string FromSystemBytes(std::string_view bytes) {
    // Same length as the input: each byte maps to exactly one unit, and a 0xFFFD table entry comes
    // back as U+FFFD.
    std::u16string text(bytes.size(), u'\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<std::uint8_t>(bytes[i]);
        text[i] = b < 0x80 ? char16_t{b} : tables::CodePageUpperHalf[b - 0x80];
    }
    return text;
}

} // namespace duzadiz
