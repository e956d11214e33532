/*
 * Takes the modes whose requirements fail at construction as the locked list and retests just
 * those on each call. A mode leaves the list when it is announced, so one manager announces it
 * once, and a mode already open at construction is not announced.
 */
#include "meta/UnlockGameModeManager.h"

#include <memory>

#include "core/app/GameActionQueue.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/items/BrenmoorRequirementContext.h"
#include "engine/reflection/EnumInfo.h"
#include "services/analytics/AnalyticsUtils.h"
#include "ui/menus/MenuGameActions.h"

namespace brenmoor {

UnlockGameModeManager::UnlockGameModeManager(BrenmoorRequirementContext* requirementContext,
                                             GameActionQueue* gameActionQueue)
    : requirementContext_(requirementContext), gameActionQueue_(gameActionQueue) {
    if (requirementContext_ == nullptr || !DescriptionDatabase::HasInstance()) return;
    for (const GameModeDescription& mode : DescriptionDatabase::instance().FindDescriptions<GameModeDescription>())
        if (!mode.requirementGroup.IsSatisfied(*requirementContext_)) lockedGameModeDescriptions_.push_back(&mode);
}

void UnlockGameModeManager::TryEnqueueShowUnlockMenuGameActions() {
    if (requirementContext_ == nullptr) return;
    // Counting down makes the erase below harmless to the walk: it shifts only entries already
    // visited. With three entries i takes 2, 1, 0.
    for (size_t i = lockedGameModeDescriptions_.size(); i-- > 0;) {
        const GameModeDescription* mode = lockedGameModeDescriptions_[i];
        if (!mode->requirementGroup.IsSatisfied(*requirementContext_)) continue;
        // Without a queue the mode still leaves the list and its events still go out.
        if (gameActionQueue_ != nullptr)
            gameActionQueue_->EnqueueGameAction(std::make_shared<ShowMenuGameAction>(mode->unlockMenuPrefabReference));
        // Erased before the event is raised, so a listener reading the list no longer finds the
        // mode.
        lockedGameModeDescriptions_.erase(lockedGameModeDescriptions_.begin() + static_cast<std::ptrdiff_t>(i));
        const std::string name(engine::EnumName(mode->gameMode));
        UnlockGameModeEvent.Invoke(name);
        NamedAnalyticsEvent event{"unlockMode", {}};
        event.Add("matchType", name);
        AnalyticsUtils::SendEvent(std::move(event));
    }
}

}  // namespace brenmoor
