#include "engine/ProcessGuard.h"

#if defined(__unix__) || defined(__APPLE__)
#include <sys/resource.h>
#endif
#if defined(__linux__)
#include <sys/prctl.h>
#endif

namespace duzadiz {

void GuardKeysInMemory() {
#if defined(__unix__) || defined(__APPLE__)
    // Soft and hard limit both, so that nothing later in the process can raise it again.
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
#endif
#if defined(__linux__)
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
#endif
}

} // namespace duzadiz
