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
// A failed load is remembered: every later call throws the same error again.
bool TrySetStyle(const QString& name, bool showErrorDialog);

// The names of the schemes carried in the program, in list order. Loads them first when
// TrySetStyle has not, and throws StyleLoadError as it does.
QStringList SchemeNames();

namespace detail {
// Forgets the loaded schemes, the active one and any remembered load failure; the next call
// loads the schemes found in `folder` (the program's own are in ":/schemes"). For tests.
void ReloadSchemesFrom(const QString& folder);
} // namespace detail

} // namespace duzadiz
