#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace duzadiz {

// QString and the core's u16string are both UTF-16, so these are plain copies or views.
inline std::u16string_view ToU16View(const QString& s) {
    return {reinterpret_cast<const char16_t*>(s.utf16()), static_cast<std::size_t>(s.size())};
}

inline QString ToQString(std::u16string_view s) {
    return QString(reinterpret_cast<const QChar*>(s.data()), static_cast<qsizetype>(s.size()));
}

} // namespace duzadiz
