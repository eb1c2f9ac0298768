// Must not compile: the core libraries have no Qt on their include path.
#include <QString>

int probe() { return QString().size(); }
