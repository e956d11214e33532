#include "services/performance/ProfilingAids.h"

#include "engine/GameObject.h"

namespace brenmoor {

void ShowIfDebug::Awake() { engine::Destroy(&gameObject()); }

}  // namespace brenmoor
