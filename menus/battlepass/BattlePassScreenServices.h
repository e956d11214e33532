#pragma once
// What the battle pass screens reach of the application (the root fills it), and the small
// helpers they share: localised texts with tokens, and rewards merged by item.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/time/DateTime.h"
#include "data/items/Rewards.h"

namespace brenmoor {

class BattlePassManager;
class BrenmoorLocalUser;
class FrameTimer;
class PurchasableDescription;
class PurchaseEventManager;
class PurchaseManager;

struct BattlePassScreenServices {
    std::function<BattlePassManager*()> battlePassManager;
    std::function<const FrameTimer*()> frameTimer;
    std::function<PurchaseManager*()> purchaseManager;
    std::function<PurchaseEventManager*()> purchaseEventManager;
    // Whether a guild gift comes with the purchase.
    std::function<bool(const PurchasableDescription&)> hasGuildGift;
    // Game clock, UTC.
    std::function<DateTime()> now;
    // Starts the reward flow that opens the chests the player holds and the level-ups due.
    std::function<void(bool destroyMenuOnCallback, std::function<void()> callback)> startBattlePassRewardsFlow;
    static BattlePassScreenServices& Get();

    BattlePassManager* manager() const { return battlePassManager ? battlePassManager() : nullptr; }
    BrenmoorLocalUser* localUser() const;
    DateTime Now() const;
};

namespace battle_pass_text {
// The localised text of `key` with the tokens replaced; the key itself without a localisation.
std::string Localized(const std::string& key, const std::vector<std::pair<std::string, std::string>>& tokens = {});
}  // namespace battle_pass_text

// One resource reward per item, in order of first appearance, the counts summed.
std::vector<std::shared_ptr<const Reward>> MergeRewardsByItem(const std::vector<std::shared_ptr<const Reward>>& rewards);

}  // namespace brenmoor
