#pragma once

// A deliberately literal derivation: one sum per output character, each weight found by
// scanning the weight table at every use. It shares nothing with the fast code but the
// constant tables, and serves to produce and cross-check the pinned vectors.

#include "engine/Tables.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace reference {

inline std::int64_t Weight(unsigned char byte) {
    for (int pos = 254; pos >= 1; --pos)
        if (duzadiz::tables::WeightAlphabet[pos] == byte)
            return pos;
    return 0;
}

inline std::u16string Alphabet(std::int32_t choice) {
    const std::u16string digits = u"0123456789";
    const std::u16string signs = u"!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";
    const std::u16string latin = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::u16string russian = u"абвгдеёжзийклмнопрстуфхцчшщъыьэюя"
                                   u"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
    switch (choice) {
    case 0:
        return digits;
    case 1:
        return digits + latin;
    case 2:
        return digits + signs + latin;
    default:
        return digits + signs + latin + russian;
    }
}

inline std::u16string Derive(std::string_view address, std::string_view key, std::int32_t choice,
                             std::int32_t length) {
    const std::u16string alphabet = Alphabet(choice);
    std::u16string password;
    for (std::int32_t j = 0; j < std::min(length, 199); ++j) {
        std::int64_t sum = 0;
        for (std::size_t i = 0; i < key.size(); ++i)
            sum += Weight(static_cast<unsigned char>(key[i])) *
                   duzadiz::tables::KeyCoefficients[j % 10][i % 20];
        for (std::size_t i = 0; i < address.size(); ++i)
            sum += Weight(static_cast<unsigned char>(address[i])) *
                   duzadiz::tables::UrlCoefficients[j % 10][i % 20];
        password += alphabet[static_cast<std::size_t>(sum % std::int64_t(alphabet.size()))];
    }
    return password;
}

} // namespace reference
