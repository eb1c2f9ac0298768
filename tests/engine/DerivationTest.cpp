/*
 * Pins DerivePassword, which turns the code-page bytes of an address and a key, an alphabet choice
 * and a length into a password. The known vectors fix exact outputs for users' inputs. The random
 * test compares the fast path with reference::Derive, the literal one-sum-per-character
 * computation, on arbitrary bytes. The vectors pass through ToSystemBytes first, so characters
 * outside the code page reach the derivation as "?" bytes, and a change to that conversion would
 * change these results too.
 */
#include "engine/Derivation.h"

#include "ReferenceDerivation.h"
#include "engine/ByteText.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using duzadiz::DerivePassword;
using duzadiz::FromSystemBytes;
using duzadiz::ToSystemBytes;

std::u16string Repeat(std::u16string_view unit, std::size_t times) {
    std::u16string text;
    for (std::size_t i = 0; i < times; ++i)
        text += unit;
    return text;
}

// Every byte that text can turn into, so every weight takes part.
std::u16string EveryCodePageCharacter(bool reversed) {
    // Starts at byte 1 and skips 0x98, whose text would convert back to "?" rather than to itself.
    // Reversing the bytes for the key puts each byte at a different position than it has in the
    // address.
    std::string bytes;
    for (int b = 1; b < 256; ++b)
        if (b != 0x98)
            bytes.push_back(static_cast<char>(b));
    if (reversed)
        bytes.assign(bytes.rbegin(), bytes.rend());
    return FromSystemBytes(bytes);
}

struct Vector {
    std::u16string address;
    std::u16string key;
    std::int32_t choice;
    std::int32_t length;
    std::u16string password;
};

// Produced once by the literal derivation and pinned here: these are users' passwords and
// must never change.
const std::vector<Vector>& KnownVectors() {
    // Traced through the reference: choices -1, 4 and 100 give the same password as 3, because
    // only 0, 1 and 2 pick a smaller alphabet. Lengths 0 and -1 give nothing, and 199 and 250 give
    // the same 199 characters. Empty inputs make every sum zero, so every character is "0". Output
    // repeats every ten characters because the coefficient row is chosen by position mod 10, as in
    // "193519151119".
    static const std::vector<Vector> vectors = {
        {u"", u"", 0, 12, u"000000000000"},
        {u"", u"", 3, 7, u"0000000"},
        {u"example.com", u"secret", 0, 12, u"193519151119"},
        {u"example.com", u"secret", 1, 12, u"vLvjXJxHLpvL"},
        {u"example.com", u"secret", 2, 12, u"xHtp$P$rP~xH"},
        {u"example.com", u"secret", 3, 12, u"1ЯьЗ,ЯXЫНX1Я"},
        {u"example.com", u"secret", -1, 12, u"1ЯьЗ,ЯXЫНX1Я"},
        {u"example.com", u"secret", 4, 12, u"1ЯьЗ,ЯXЫНX1Я"},
        {u"example.com", u"secret", 100, 12, u"1ЯьЗ,ЯXЫНX1Я"},
        {u"example.com", u"secret", 2, 0, u""},
        {u"example.com", u"secret", 2, -1, u""},
        {u"example.com", u"secret", 2, 1, u"x"},
        {u"example.com", u"secret", 2, 100,
         u"xHtp$P$rP~xHtp$P$rP~xHtp$P$rP~xHtp$P$rP~xHtp$P$rP~xHtp$P$rP~xHtp$P$rP~xHtp$P$rP~xHtp$P$"
         u"rP~xHtp$P$rP~"},
        {u"example.com", u"secret", 3, 199,
         u"1ЯьЗ,ЯXЫНX1ЯьЗ,ЯXЫНX1ЯьЗ,ЯXЫНX1ЯьЗ,ЯXЫНX1ЯьЗ,ЯXЫНX1ЯьЗ,ЯXЫНX1ЯьЗ,ЯXЫНX1ЯьЗ,ЯXЫНX1ЯьЗ,"
         u"ЯXЫНX1ЯьЗ,ЯXЫНX1ЯьЗ,ЯXЫНX1ЯьЗ,ЯXЫНX1ЯьЗ,ЯXЫНX1ЯьЗ,ЯXЫНX1ЯьЗ,ЯXЫНX1ЯьЗ,ЯXЫНX1ЯьЗ,"
         u"ЯXЫНX1ЯьЗ,ЯXЫНX1ЯьЗ,ЯXЫНX1ЯьЗ,ЯXЫН"},
        {u"example.com", u"secret", 3, 250,
         u"1ЯьЗ,ЯXЫНX1ЯьЗ,ЯXЫНX1ЯьЗ,ЯXЫНX1ЯьЗ,ЯXЫНX1ЯьЗ,ЯXЫНX1ЯьЗ,ЯXЫНX1ЯьЗ,ЯXЫНX1ЯьЗ,ЯXЫНX1ЯьЗ,"
         u"ЯXЫНX1ЯьЗ,ЯXЫНX1ЯьЗ,ЯXЫНX1ЯьЗ,ЯXЫНX1ЯьЗ,ЯXЫНX1ЯьЗ,ЯXЫНX1ЯьЗ,ЯXЫНX1ЯьЗ,ЯXЫНX1ЯьЗ,"
         u"ЯXЫНX1ЯьЗ,ЯXЫНX1ЯьЗ,ЯXЫНX1ЯьЗ,ЯXЫН"},
        {u"mail.example.org", u"", 2, 12, u"9Z|\"7F^r:T9Z"},
        {u"", u"correct horse battery staple", 1, 12, u"RBhtpph7DfRB"},
        {u"почта.рф", u"Ёжик в тумане", 3, 16, u"9УУZ7L.tфП9УУZ7L"},
        {u"example.com", u"caf\u00E9 \U0001F600", 2, 12, u"htTFnTRT1~ht"},
        {Repeat(u"shop.example.net/", 30), Repeat(u"Ключ-key-9", 900), 3, 12, u"%у4IyЖЬ4%#%у"},
        {u"example.com", Repeat(u"ё", 40000), 2, 10, u"uCg0I]yGw%"},
        {EveryCodePageCharacter(false), EveryCodePageCharacter(true), 2, 10, u"))}W-/QSg4"},
        {EveryCodePageCharacter(false), EveryCodePageCharacter(true), 3, 10, u"Iщ/ЕA[Sй=U"},
    };
    return vectors;
}

TEST(DerivePasswordTest, KnownVectors) {
    for (const Vector& v : KnownVectors()) {
        // The key is described by its length rather than its text, so the 40000-unit key does not
        // flood the trace.
        SCOPED_TRACE(testing::Message() << "choice " << v.choice << ", length " << v.length
                                        << ", key of " << v.key.size() << " units");
        EXPECT_EQ(
            DerivePassword(ToSystemBytes(v.address), ToSystemBytes(v.key), v.choice, v.length),
            v.password);
    }
}

// The fast path regroups the sums; any byte string, choice and length must still give
// what the literal derivation gives.
TEST(DerivePasswordTest, MatchesLiteralDerivationOnRandomInputs) {
    std::mt19937 random(20240611);
    auto uniform = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    auto randomBytes = [&](std::size_t size) {
        std::string bytes(size, '\0');
        for (char& b : bytes)
            b = static_cast<char>(uniform(0, 255));
        return bytes;
    };
    for (int round = 0; round < 400; ++round) {
        // Every tenth round uses inputs of up to 700 bytes and lengths of up to 260, past the
        // 199-character limit. Every fourth round draws far-out choices; the other rounds draw
        // from -1 to 4, so each alphabet case and both of its neighbours occur.
        const bool large = round % 10 == 0;
        const std::string key = randomBytes(uniform(0, large ? 700 : 45));
        const std::string address = randomBytes(uniform(0, large ? 700 : 45));
        const std::int32_t choice = round % 4 == 0 ? uniform(-1000, 1000) : uniform(-1, 4);
        const std::int32_t length = large ? uniform(-5, 260) : uniform(-2, 24);
        SCOPED_TRACE(testing::Message() << "round " << round);
        ASSERT_EQ(DerivePassword(address, key, choice, length),
                  reference::Derive(address, key, choice, length));
    }
}

} // namespace
