#pragma once
// The full-screen advice after the first deaths of a kind: opened by itself while its shown
// count is below the tip's and its requirements hold, or from the explanation's help button.
// Its callback runs exactly once, when the menu goes (closed by the player or by the end of a
// DeathMatch).
#include <functional>

#include "core/events/GameEventEnums.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace brenmoor {

class DeathTipDescription;

class DeathTipMenu : public engine::Component {
public:
    std::function<void()> callback;

    // Opens the tip when allowed, else calls back at once.
    static void TryCreate(SnakeDeathType deathType, std::function<void()> callback);
    // Open unconditionally; none (and the callback called at once) without a tip or template.
    static DeathTipMenu* Create(const DeathTipDescription& tip, std::function<void()> callback);
    static DeathTipMenu* Create(SnakeDeathType deathType, std::function<void()> callback);

    void Show(const DeathTipDescription& tip, std::function<void()> callback);
    void OnDestroy() override;

private:
    engine::Subscription gameEnded_;
};

}  // namespace brenmoor
