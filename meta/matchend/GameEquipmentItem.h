#pragma once
// The match equipment item: the local user's record of the match just played, from the score
// registration until the backend's grant answer has been applied (or the record is found
// invalid). Applying the answer grants resources, mastery, predefined and bucket chests, task
// progress and statistics, and builds the summary for the result screens.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/time/DateTime.h"
#include "data/items/BaseItem.h"
#include "data/items/GameRewards.h"
#include "data/items/ItemDescription.h"
#include "data/items/MatchItems.h"
#include "data/items/TaskBoard.h"

namespace brenmoor {

class GameModeDescription;
class GrantGameRewardsValidationResultNode;
class IRequest;
class IValidationService;
class LocalUser;
class WagerDescription;

class GameEquipmentItemDescription : public ItemDescription {
public:
    std::shared_ptr<BaseItem> CreateItem() const override;
    BRENMOOR_REFLECT(GameEquipmentItemDescription, ItemDescription)
};
BRENMOOR_REGISTER(GameEquipmentItemDescription)

class GameEquipmentItem : public BaseItem {
public:
    using BaseItem::BaseItem;
    using GrantedCallback = std::function<void(std::shared_ptr<GameRewards>)>;

    std::string matchId;
    // Below 1: no valid match.
    int32_t modeId = 0;
    // Carried between the user record and the item only.
    int32_t powerupId = 0;
    int32_t rank = 0;
    // 0 when the match had no wager.
    int32_t wagerId = 0;
    std::vector<GameScore> scores;
    // Restored from and written to the user record only.
    std::vector<TaskProgress> taskProgresses;

    // The user's one, found or created from the database's equipment description; none
    // without one.
    static GameEquipmentItem* FindOrCreate(LocalUser& user);
    static GameEquipmentItem* Find(const LocalUser& user);

    // Records the match and the score, and reports them (the task progress goes to the
    // service only).
    void RegisterGameScore(IValidationService* validationService, const std::string& matchId,
                           const GameModeDescription& gameModeDescription, const WagerDescription* wagerDescription,
                           const GameScore& gameScore, int32_t playerRank,
                           const std::vector<TaskProgress>& taskProgresses);
    // Asks the backend for the match rewards and applies its answer. A record that cannot be
    // granted (no match id, no valid mode) is removed silently: no request, no handle, and
    // `callback` is not called. An answer that failed keeps the record for a later grant and
    // calls back with empty rewards.
    std::shared_ptr<IRequest> TryGrantGameRewards(IValidationService* validationService, DateTime now,
                                                  GrantedCallback callback);
    // Applies a grant answer to the owner and removes this item from it; the summary.
    std::shared_ptr<GameRewards> ApplyGameRewards(const GrantGameRewardsValidationResultNode& answer, DateTime now);

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
    void ReadSaveDataImpl(const ItemNode& node) override;

private:
    std::shared_ptr<BaseItem> SelfHandle() const;
};

// The local user's grant at a match end: forwards to the user's equipment item; without one
// the callback gets none at once and there is no handle.
std::shared_ptr<IRequest> TryGrantGameRewards(LocalUser& user, IValidationService* validationService, DateTime now,
                                              GameEquipmentItem::GrantedCallback callback);

}  // namespace brenmoor
