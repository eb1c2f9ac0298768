#pragma once

#include "address/NormalizeUrl.h"
#include "cli/Utf8.h"
#include "engine/Regeneration.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace duzadiz::testing_support {

// What the window would show in its slots for these keys, after its address field has
// normalised the address: one UTF-8 line per key, as the command line prints them.
inline std::string WindowPasswords(const std::string& address, const std::vector<std::string>& keys,
                                   bool cutDirs, bool onlyDomain, std::u16string lengthText,
                                   std::int32_t alphabetChoice) {
    std::string lines;
    for (std::size_t first = 0; first < keys.size(); first += kSlotCount) {
        SlotInputs inputs;
        inputs.address = NormalizeUrl(DecodeUtf8(address).value(), cutDirs, onlyDomain);
        inputs.lengthText = lengthText;
        inputs.alphabetChoice = alphabetChoice;
        const std::size_t count = std::min<std::size_t>(kSlotCount, keys.size() - first);
        for (std::size_t slot = 0; slot < count; ++slot) {
            inputs.keys[slot] = DecodeUtf8(keys[first + slot]).value();
        }
        const SlotPasswords passwords = GeneratePasswords(inputs);
        for (std::size_t slot = 0; slot < count; ++slot) {
            lines += EncodeUtf8(passwords[slot]) + "\n";
        }
    }
    return lines;
}

// A fresh folder, removed with everything in it at the end of the test.
class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "duzadiz-cli-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            ADD_FAILURE() << "mkdtemp failed";
        }
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }

private:
    std::filesystem::path path_;
};

} // namespace duzadiz::testing_support
