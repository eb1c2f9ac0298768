// Any file content through the reader, then what a fresh window makes of it, then that
// window's file read back once more.
#include "settings/SettingsFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// Accepts only what ApplySettings can leave in the field: 1 to 100 as digits with no leading zero.
// So "7" and "100" pass, while "007" and "0" fail.
bool IsLengthText(const std::u16string& text) {
    if (text.empty() || text.size() > 3 || text[0] == u'0') {
        return false;
    }
    int n = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9') {
            return false;
        }
        n = n * 10 + (c - u'0');
    }
    return n >= 1 && n <= 100;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace duzadiz;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::vector<SettingEffect> effects = ReadSettings(bytes);
    for (const SettingEffect& effect : effects) {
        switch (effect.kind) {
        case SettingKind::SetLength:
        case SettingKind::SetCharset:
        case SettingKind::SetColorScheme:
            break;
        case SettingKind::UncheckOnlyDomain:
        case SettingKind::UncheckCutDirs:
        case SettingKind::CheckShowKeys:
            // Flag rules carry no number, so their value stays at the default 0.
            Check(effect.value == 0);
            break;
        default:
            Check(false);
        }
    }

    // CRs are skipped wherever they stand, and nothing after 0x1A counts.
    std::string withoutCr;
    // find gives npos when there is no 0x1A, and substr then keeps every byte.
    for (const char c : bytes.substr(0, bytes.find('\x1A'))) {
        if (c != '\r') {
            withoutCr += c;
        }
    }
    Check(ReadSettings(withoutCr) == effects);

    const SettingsValues values = ApplySettings({}, effects);
    Check(IsLengthText(values.lengthText));
    Check(values.charset >= -1 && values.charset <= 3);
    Check(values.colorScheme >= -1 && values.colorScheme <= 7);

    const std::string written = WriteSettings(values);
    // The round trip holds even though "ONLY_DOMAIN=1" and the other written "on"/"off" lines
    // match no rule. The fresh defaults already have both boxes checked and the keys hidden.
    Check(ApplySettings({}, ReadSettings(written)) == values);
    return 0;
}
