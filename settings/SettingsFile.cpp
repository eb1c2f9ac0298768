/*
 * Reads and writes the settings file as lines of KEY=value. ReadSettings splits the bytes into
 * lines, or into 999-character pieces, and HandleLine turns each one that starts with a known
 * prefix into a SettingEffect. ApplySettings replays those effects in file order on a starting
 * SettingsValues, so a later line overrides an earlier one. WriteSettings emits all six options in
 * a form this reader, applied to the defaults, turns back into the same values.
 */
#include "settings/SettingsFile.h"

#include <algorithm>
#include <array>

namespace duzadiz {

namespace {

// The reader's line buffer: a longer line comes in pieces of this many characters.
constexpr std::size_t kPieceLength = 999;

constexpr char kCr = '\x0D';
constexpr char kLf = '\x0A';
constexpr char kEndOfFile = '\x1A';

struct Rule {
    std::string_view prefix;
    SettingKind kind;
    bool numeric;
};

// Matching is by prefix, case-sensitive, with nothing allowed before the key. So "CUT_DIRS=0x"
// still unchecks, while "CUT_DIRS=1" or " CUT_DIRS=0" does nothing.
constexpr std::array<Rule, 6> kRules{{
    {"ONLY_DOMAIN=0", SettingKind::UncheckOnlyDomain, false},
    {"CUT_DIRS=0", SettingKind::UncheckCutDirs, false},
    {"PASS_LEN=", SettingKind::SetLength, true},
    {"CHARSET=", SettingKind::SetCharset, true},
    {"SHOW_KEYS=1", SettingKind::CheckShowKeys, false},
    {"COLOR_SCHEME=", SettingKind::SetColorScheme, true},
}};

// The first rule whose prefix starts the line decides; a line matching none, an empty one
// included, adds no effect.
void HandleLine(std::string_view line, std::vector<SettingEffect>& effects) {
    for (const Rule& rule : kRules) {
        if (line.starts_with(rule.prefix)) {
            SettingEffect effect{rule.kind};
            if (rule.numeric) {
                // Only the text after the prefix is parsed, so "PASS_LEN= 20abc" gives 20.
                effect.value = ParseSettingsNumber(line.substr(rule.prefix.size()));
            }
            effects.push_back(effect);
            return;
        }
    }
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::u16string DecimalText(std::int32_t n) {
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

} // namespace

std::int32_t ParseSettingsNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Unsigned so that overflow wraps instead of being undefined.
    std::uint32_t value = 0;
    // Digits past 32 bits wrap: "4294967297" comes out as 1.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
    }
    if (negative) {
        value = 0u - value;
    }
    return static_cast<std::int32_t>(value);
}

std::vector<SettingEffect> ReadSettings(std::string_view fileBytes) {
    std::vector<SettingEffect> effects;
    std::string piece;
    piece.reserve(kPieceLength);
    // After a full piece, a line end that follows at once closes that piece rather than
    // starting an empty line.
    bool pieceJustFilled = false;
    for (const char c : fileBytes) {
        if (c == kEndOfFile) {
            break;
        }
        // A CR is dropped before it can count toward a piece or clear pieceJustFilled, so a full
        // piece followed by CR LF still ends cleanly.
        if (c == kCr) {
            continue;
        }
        if (c == kLf) {
            if (!pieceJustFilled) {
                HandleLine(piece, effects);
            }
            piece.clear();
            pieceJustFilled = false;
            continue;
        }
        pieceJustFilled = false;
        piece.push_back(c);
        if (piece.size() == kPieceLength) {
            // The rest of a longer line starts a new piece, matched as a line of its own. For
            // example, 999 filler characters followed by "CHARSET=1" set the charset.
            HandleLine(piece, effects);
            piece.clear();
            pieceJustFilled = true;
        }
    }
    // A last line with no LF, or one cut short by 0x1A, is still handled.
    if (!piece.empty()) {
        HandleLine(piece, effects);
    }
    return effects;
}

std::string WriteSettings(const SettingsValues& values) {
    std::string length;
    length.reserve(values.lengthText.size());
    // One byte per UTF-16 code unit, as the field stores its text.
    for (const char16_t c : values.lengthText) {
        // Characters up to U+00FF stay single bytes, the same Latin-1 reading ReadSettings
        // applies.
        length.push_back(c <= 0xFF ? static_cast<char>(c) : '?');
    }
    std::string out;
    const auto line = [&out](std::string_view key, std::string_view value) {
        out.append(key).append(value).append("\r\n");
    };
    line("ONLY_DOMAIN=", values.onlyDomain ? "1" : "0");
    line("CUT_DIRS=", values.cutDirs ? "1" : "0");
    line("PASS_LEN=", length);
    line("CHARSET=", std::to_string(values.charset));
    line("SHOW_KEYS=", values.showKeys ? "1" : "0");
    line("COLOR_SCHEME=", std::to_string(values.colorScheme));
    return out;
}

SettingsValues ApplySettings(SettingsValues values, const std::vector<SettingEffect>& effects) {
    for (const SettingEffect& effect : effects) {
        switch (effect.kind) {
        case SettingKind::UncheckOnlyDomain:
            values.onlyDomain = false;
            break;
        case SettingKind::UncheckCutDirs:
            values.cutDirs = false;
            break;
        case SettingKind::SetLength:
            // The number is kept inside the field's range: -5 becomes "1" and 250 becomes "100".
            values.lengthText = DecimalText(std::clamp<std::int32_t>(effect.value, 1, 100));
            break;
        case SettingKind::SetCharset:
            // An index past the list's four entries, such as 4, leaves none selected.
            values.charset = effect.value >= 0 && effect.value <= 3 ? effect.value : -1;
            break;
        case SettingKind::CheckShowKeys:
            values.showKeys = true;
            break;
        case SettingKind::SetColorScheme:
            values.colorScheme = effect.value >= 0 && effect.value <= 7 ? effect.value : -1;
            break;
        }
    }
    return values;
}

} // namespace duzadiz
