#include "ui/match/SnakeDeathTypeExplanation.h"

#include "engine/GameObject.h"

namespace brenmoor {

bool SnakeDeathTypeExplanation::TryShow(SnakeDeathType deathType) {
    shown_ = deathType;
    gameObject().SetActive(true);
    return true;
}

void SnakeDeathTypeExplanation::Hide() {
    shown_.reset();
    gameObject().SetActive(false);
}

}  // namespace brenmoor
