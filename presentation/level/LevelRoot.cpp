/*
 * Keeps the registered root in a static pointer, which only that root clears when destroyed, so
 * removing a duplicate leaves it intact.
 */
#include "presentation/level/LevelRoot.h"

#include "engine/GameObject.h"

namespace brenmoor {

void LevelRoot::Awake() {
    if (_instance != nullptr && _instance != this) {
        engine::DestroyImmediate(this);
        return;
    }
    _instance = this;
}

void LevelRoot::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

}  // namespace brenmoor
