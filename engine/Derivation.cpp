#include "engine/Derivation.h"

#include "engine/Tables.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace duzadiz {
namespace {

using tables::KeyCoefficients;
using tables::UrlCoefficients;
using tables::WeightAlphabet;

constexpr std::size_t kRows = 10;
constexpr std::size_t kColumns = 20;

constexpr std::array<std::uint8_t, 256> kWeights = [] {
    std::array<std::uint8_t, 256> weights{};
    for (std::size_t byte = 0; byte < weights.size(); ++byte) {
        for (std::size_t pos = WeightAlphabet.size() - 1; pos >= 1; --pos) {
            if (WeightAlphabet[pos] == byte) {
                weights[byte] = static_cast<std::uint8_t>(pos);
                break;
            }
        }
    }
    return weights;
}();

template <std::size_t N>
struct ByteAlphabet {
    std::array<std::uint8_t, N> bytes{};
    std::size_t size = 0;

    constexpr void Append(std::uint8_t b) { bytes[size++] = b; }
    constexpr void AppendRange(std::uint8_t first, std::uint8_t last) {
        for (unsigned b = first; b <= last; ++b)
            Append(static_cast<std::uint8_t>(b));
    }
    constexpr void AppendSigns() {
        for (char c : tables::Signs)
            Append(static_cast<std::uint8_t>(c));
    }
    // A Russian alphabet in Windows-1251: the 32 letters from `first`, with ё/Ё after е/Е.
    constexpr void AppendRussian(std::uint8_t first, std::uint8_t yo) {
        AppendRange(first, first + 5);
        Append(yo);
        AppendRange(first + 6, first + 31);
    }
};

constexpr ByteAlphabet<62> kLatin = [] {
    ByteAlphabet<62> a;
    a.AppendRange('0', '9');
    a.AppendRange('a', 'z');
    a.AppendRange('A', 'Z');
    return a;
}();

constexpr ByteAlphabet<160> kFull = [] {
    ByteAlphabet<160> a;
    a.AppendRange('0', '9');
    a.AppendSigns();
    a.AppendRange('a', 'z');
    a.AppendRange('A', 'Z');
    a.AppendRussian(0xE0, 0xB8);
    a.AppendRussian(0xC0, 0xA8);
    return a;
}();

static_assert(kLatin.size == 62 && kFull.size == 160);

// The digits lead both stored alphabets, and the 94 of the third lead the fourth.
struct AlphabetView {
    const std::uint8_t* bytes;
    std::uint32_t size;
};

constexpr std::array<AlphabetView, 4> PasswordAlphabets = {{
    {kLatin.bytes.data(), 10},
    {kLatin.bytes.data(), 62},
    {kFull.bytes.data(), 94},
    {kFull.bytes.data(), 160},
}};

constexpr bool CoefficientsPermuteResidues(const tables::CoefficientTable& table) {
    for (const auto& row : table)
        for (std::int32_t c : row)
            if (c < 1 || c > 999 || c % 2 == 0 || c % 5 == 0 || c % 31 == 0 || c % 47 == 0)
                return false;
    return true;
}
static_assert(CoefficientsPermuteResidues(KeyCoefficients));
static_assert(CoefficientsPermuteResidues(UrlCoefficients));

// The coefficient of an input byte depends only on its position mod 20, so the weights of
// each column can be summed first and multiplied once per row.
std::array<std::uint64_t, kColumns> ColumnWeights(std::string_view bytes) {
    std::array<std::uint64_t, kColumns> columns{};
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    std::size_t i = 0;
    for (; i + kColumns <= size; i += kColumns)
        for (std::size_t c = 0; c < kColumns; ++c)
            columns[c] += kWeights[data[i + c]];
    for (std::size_t c = 0; i < size; ++i, ++c)
        columns[c] += kWeights[data[i]];
    return columns;
}

// Constant divisors spare a 64-bit division per sum.
std::uint32_t Reduce(std::uint64_t sum, std::uint32_t modulus) {
    switch (modulus) {
    case 10:
        return static_cast<std::uint32_t>(sum % 10);
    case 62:
        return static_cast<std::uint32_t>(sum % 62);
    case 94:
        return static_cast<std::uint32_t>(sum % 94);
    default:
        return static_cast<std::uint32_t>(sum % 160);
    }
}

} // namespace

std::u16string DerivePassword(std::string_view address, std::string_view key,
                              std::int32_t alphabetChoice, std::int32_t length) {
    if (length <= 0)
        return {};
    const auto size = static_cast<std::size_t>(std::min(length, kMaxPasswordLength));
    const AlphabetView alphabet =
        PasswordAlphabets[alphabetChoice >= 0 && alphabetChoice <= 2 ? alphabetChoice : 3];

    const auto keyColumns = ColumnWeights(key);
    const auto urlColumns = ColumnWeights(address);

    // Character j repeats character j - 10, so at most ten sums are needed. The sum is
    // unsigned 64-bit: exact for any input that fits in memory, and so equal to the 32-bit
    // sum wherever that one cannot overflow.
    std::array<char16_t, kRows> pattern{};
    const std::size_t rows = std::min(size, kRows);
    for (std::size_t r = 0; r < rows; ++r) {
        std::uint64_t sum = 0;
        for (std::size_t c = 0; c < kColumns; ++c) {
            sum += keyColumns[c] * static_cast<std::uint64_t>(KeyCoefficients[r][c]);
            sum += urlColumns[c] * static_cast<std::uint64_t>(UrlCoefficients[r][c]);
        }
        const std::uint8_t byte = alphabet.bytes[Reduce(sum, alphabet.size)];
        pattern[r] = byte < 0x80 ? char16_t{byte} : tables::CodePageUpperHalf[byte - 0x80];
    }

    std::u16string password(size, u'\0');
    for (std::size_t j = 0; j < size; j += kRows)
        std::copy_n(pattern.begin(), std::min(kRows, size - j), password.begin() + j);
    return password;
}

} // namespace duzadiz
