/*
 * Fuzz target that feeds arbitrary bytes to DerivePassword and to the Windows-1251 conversions,
 * and aborts when a property fails. The first five bytes give the alphabet choice, the length and
 * where the key ends. The rest is split into key and address for the derivation, then checked as a
 * whole by CheckByteText, both as single-byte text and as UTF-16 units.
 */
#include "engine/ByteText.h"
#include "engine/Derivation.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

// These are the characters each choice may produce. Choice 0 gives digits, and 1 gives digits and
// Latin letters. Choice 2 gives the 94 printable ASCII characters from "!" to "~", without space.
// Any other value adds the Russian letters, Ё and ё included.
bool InAlphabet(char16_t c, std::int32_t choice) {
    const bool digit = c >= u'0' && c <= u'9';
    const bool latin = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    const bool printable = c >= u'!' && c <= u'~';
    const bool russian = (c >= u'\u0410' && c <= u'\u044F') || c == u'\u0401' || c == u'\u0451';
    switch (choice) {
    case 0:
        return digit;
    case 1:
        return digit || latin;
    case 2:
        return printable;
    default:
        return printable || russian;
    }
}

const std::u16string& UpperHalf() {
    // Built once, these are the 128 characters that bytes 0x80..0xFF decode to, used to tell which
    // characters the code page holds.
    static const std::u16string upper = [] {
        std::string bytes;
        for (int b = 0x80; b < 0x100; ++b)
            bytes.push_back(static_cast<char>(b));
        return duzadiz::FromSystemBytes(bytes);
    }();
    return upper;
}

// Turning bytes into text and back keeps every byte but the unassigned 0x98.
void CheckByteText(std::string_view bytes) {
    const std::u16string text = duzadiz::FromSystemBytes(bytes);
    Check(text.size() == bytes.size());
    const std::string back = duzadiz::ToSystemBytes(text);
    Check(back.size() == bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i)
        Check(back[i] == (bytes[i] == '\x98' ? '?' : bytes[i]));

    // The same bytes read as UTF-16: one byte per code point, and each byte either the
    // substitute or the character itself.
    std::u16string units(bytes.size() / 2, u'\0');
    // memcpy takes the units in the machine's byte order, and an odd last byte is left out.
    std::memcpy(units.data(), bytes.data(), units.size() * 2);
    const std::string converted = duzadiz::ToSystemBytes(units);
    std::size_t unit = 0;
    for (char byte : converted) {
        // Each output byte needs an unread unit, and the final check needs none left over.
        // Together they make bytes and code points match one to one, with a surrogate pair taking
        // two units.
        Check(unit < units.size());
        const char16_t c = units[unit];
        const bool pair = c >= 0xD800 && c <= 0xDBFF && unit + 1 < units.size() &&
                          units[unit + 1] >= 0xDC00 && units[unit + 1] <= 0xDFFF;
        if (pair)
            Check(byte == '?');
        else if (byte != '?')
            Check(duzadiz::FromSystemBytes(std::string_view(&byte, 1))[0] == c);
        else
            Check(c == u'?' || c == 0xFFFD || UpperHalf().find(c) == std::u16string::npos);
        unit += pair ? 2 : 1;
    }
    Check(unit == units.size());
}

} // namespace

// Layout: choice (1 byte, signed), length (2 bytes, signed), split point (2 bytes), then the
// key and the address.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5)
        return 0;
    // Read as signed, so choices -128..127 also reach the values outside 0..2 that select the
    // Cyrillic alphabet.
    const std::int32_t choice = static_cast<std::int8_t>(data[0]);
    const std::int32_t length = static_cast<std::int16_t>(data[1] | (data[2] << 8));
    const std::size_t split = static_cast<std::size_t>(data[3] | (data[4] << 8));
    const std::string_view rest(reinterpret_cast<const char*>(data + 5), size - 5);
    const std::string_view key = rest.substr(0, std::min(split, rest.size()));
    const std::string_view address = rest.substr(key.size());

    const std::u16string password = duzadiz::DerivePassword(address, key, choice, length);
    // A negative length expects an empty password and a long one the 199 cap: -3 gives 0 and 300
    // gives 199.
    const std::int32_t expected = std::clamp<std::int32_t>(length, 0, duzadiz::kMaxPasswordLength);
    Check(password.size() == static_cast<std::size_t>(expected));
    for (std::size_t j = 0; j < password.size(); ++j) {
        Check(InAlphabet(password[j], choice));
        // Every character from the eleventh on must repeat the one ten places back.
        Check(j < 10 || password[j] == password[j - 10]);
    }

    CheckByteText(rest);
    return 0;
}
