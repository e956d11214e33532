#pragma once
// The chest lesson's widgets: the check that the expected chest is in the expected state,
// the wait until the chest reveal has closed, and the free chest's countdown.
#include "core/app/IGameAction.h"
#include "data/items/RequirementEnums.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace brenmoor {

class ItemDescription;

// Ends once the top menu's chest reveal, then its chest summary, are gone.
class WaitForChestRevealMenuClosingGameAction : public IGameAction {
public:
    void Start() override;

private:
    engine::Routine WaitForMenus();
};

class TutorialChestOpeningCheck : public engine::Component {
public:
    const ItemDescription* expectedChestDescription = nullptr;
    ChestState expectedState = ChestState::Locked;
    void Start() override;
};

class FreeChestTimer : public engine::Component {
public:
    const ItemDescription* chestDescription = nullptr;
    void Start() override;
};

}  // namespace brenmoor
