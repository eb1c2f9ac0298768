#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace duzadiz {

inline constexpr std::string_view kSettingsFileName = "Duzadiz.ini";

// What one line of the settings file does to the window, in the order the lines stand.
enum class SettingKind {
    UncheckOnlyDomain, // "ONLY_DOMAIN=0"
    UncheckCutDirs,    // "CUT_DIRS=0"
    SetLength,         // "PASS_LEN=" number
    SetCharset,        // "CHARSET=" number
    CheckShowKeys,     // "SHOW_KEYS=1"
    SetColorScheme,    // "COLOR_SCHEME=" number
};

struct SettingEffect {
    SettingKind kind;
    std::int32_t value = 0; // the number, for the three numeric kinds
    bool operator==(const SettingEffect&) const = default;
};

// The six options as the window holds them.
struct SettingsValues {
    bool onlyDomain = true;
    bool cutDirs = true;
    std::u16string lengthText = u"12";
    std::int32_t charset = 2; // -1 when nothing is selected
    bool showKeys = false;
    std::int32_t colorScheme = 0; // -1 when nothing is selected
    bool operator==(const SettingsValues&) const = default;
};

// Leading blanks, an optional sign, decimal digits up to the first non-digit, wrapping
// in 32 bits; no digits give 0.
std::int32_t ParseSettingsNumber(std::string_view text);

// The file's bytes (read as Latin-1) to the effects of its lines.
std::vector<SettingEffect> ReadSettings(std::string_view fileBytes);

// The six lines, CR LF ended; characters above U+00FF become "?".
std::string WriteSettings(const SettingsValues& values);

// The effects applied the way the window's controls take them: the length is limited to
// 1..100 and written back as digits, an index outside a list leaves it with none (-1).
SettingsValues ApplySettings(SettingsValues values, const std::vector<SettingEffect>& effects);

} // namespace duzadiz
