#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace duzadiz {

// A scheme resource that cannot be loaded, or two schemes that share one name.
class StyleLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Switches the whole application to the named colour scheme (case-insensitive).
// Loads every scheme carried in the program on its first call and throws StyleLoadError
// when that fails. An unknown or empty name keeps the active scheme and, when asked,
// shows "Style '%s' not found". True when the named scheme is active afterwards.
bool TrySetStyle(const QString& name, bool showErrorDialog);

// The names of the schemes carried in the program, in list order.
QStringList SchemeNames();

} // namespace duzadiz
