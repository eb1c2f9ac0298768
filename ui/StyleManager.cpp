/*
 * Answers every scheme request with false and lists no scheme names.
 */
#include "ui/StyleManager.h"

namespace duzadiz {

bool TrySetStyle(const QString&, bool) { return false; }

QStringList SchemeNames() { return {}; }

} // namespace duzadiz
