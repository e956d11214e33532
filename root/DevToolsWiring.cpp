#include "root/DevToolsWiring.h"

namespace brenmoor {

#if BRENMOOR_DEVTOOLS

bool DevToolsBuilt() { return true; }

void InstallDevTools() {}

#else

bool DevToolsBuilt() { return false; }

void InstallDevTools() {}

#endif

}  // namespace brenmoor
