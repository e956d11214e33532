#include "ui/match/SnakeDeathTypeExplanation.h"

#include "engine/GameObject.h"

namespace brenmoor {

bool SnakeDeathTypeExplanation::TryShow(SnakeDeathType deathType) {
    // A disconnection or an unknown cause has nothing to explain.
    if (deathType == SnakeDeathType::Disconnect || deathType == SnakeDeathType::Any) return false;
    shown_ = deathType;
    gameObject().SetActive(true);
    return true;
}

void SnakeDeathTypeExplanation::Hide() {
    shown_.reset();
    gameObject().SetActive(false);
}

}  // namespace brenmoor
