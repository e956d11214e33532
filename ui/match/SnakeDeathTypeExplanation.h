#pragma once
// The HUD's short explanation of how the local snake died, shown during the death sequence.

#include <optional>

#include "core/events/GameEventEnums.h"
#include "engine/Component.h"

namespace brenmoor {

class SnakeDeathTypeExplanation : public engine::Component {
public:
    // Shows the explanation of that death.
    bool TryShow(SnakeDeathType deathType);
    void Hide();
    const std::optional<SnakeDeathType>& shown() const { return shown_; }

private:
    std::optional<SnakeDeathType> shown_;
};

}  // namespace brenmoor
