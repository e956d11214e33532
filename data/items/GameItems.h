#pragma once
// The single items of the game's user that the user class and the requirement context read:
// player level, profile, statistics, purchase record, fan VIP, chests, bucket rewards,
// tutorial state, task board and weekly challenge. Each carries what is read here; the
// features that change them extend them.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/time/DateTime.h"
#include "core/events/GameMode.h"
#include "data/descriptions/PelletDescription.h"
#include "data/descriptions/SnakeDescription.h"
#include "data/items/BaseItem.h"
#include "data/items/ItemDescription.h"
#include "data/items/ItemNodes.h"
#include "data/items/RequirementEnums.h"

namespace brenmoor {

// ---- player level ----
class PlayerLevelItemNode : public ItemNode {
public:
    int32_t level = 1;
    BRENMOOR_REFLECT(PlayerLevelItemNode, ItemNode, level)
};
BRENMOOR_REGISTER(PlayerLevelItemNode)

class PlayerLevelItemDescription : public ItemDescription {
public:
    std::shared_ptr<BaseItem> CreateItem() const override;
    BRENMOOR_REFLECT(PlayerLevelItemDescription, ItemDescription)
};
BRENMOOR_REGISTER(PlayerLevelItemDescription)

class PlayerLevelItem : public BaseItem {
public:
    using BaseItem::BaseItem;
    int32_t level = 1;

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
    void ReadSaveDataImpl(const ItemNode& node) override;
};

// ---- player profile ----
class PlayerProfileItemNode : public ItemNode {
public:
    int32_t avatarId = 0;
    int32_t deathEffectId = 0;
    int32_t deathPelletId = 0;
    int32_t flagId = 0;
    int32_t killEmoteId = 0;
    std::optional<std::string> name;
    int32_t skinId = 0;
    int32_t speedupEffectId = 0;
    int32_t eggId = 0;
    bool useFacebookAvatar = false;
    bool useFacebookName = false;
    BRENMOOR_REFLECT(PlayerProfileItemNode, ItemNode, avatarId, deathEffectId, deathPelletId, flagId, killEmoteId, name,
                     skinId, speedupEffectId, eggId, useFacebookAvatar, useFacebookName)
};
BRENMOOR_REGISTER(PlayerProfileItemNode)

class PlayerProfileItemDescription : public ItemDescription {
public:
    int32_t nameMaxCharacterCount = 16;
    std::shared_ptr<BaseItem> CreateItem() const override;
    BRENMOOR_REFLECT(PlayerProfileItemDescription, ItemDescription, nameMaxCharacterCount)
};
BRENMOOR_REGISTER(PlayerProfileItemDescription)

class PlayerProfileItem : public BaseItem {
public:
    using BaseItem::BaseItem;
    std::string name;
    int32_t avatarId = 0;
    int32_t flagId = 0;
    int32_t skinId = 0;
    int32_t deathPelletId = 0;
    int32_t deathEffectId = 0;
    int32_t killEmoteId = 0;
    int32_t speedUpEffectId = 0;
    int32_t eggId = 0;
    bool useFacebookAvatar = true;
    bool useFacebookName = true;

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
    void ReadSaveDataImpl(const ItemNode& node) override;
};

// ---- game statistics ----
class GameStatisticsItemNode : public ItemNode {
public:
    int32_t classicPlayCount = 0;
    int32_t deathmatchPlayCount = 0;
    int32_t royalePlayCount = 0;
    int32_t deathmatchWinCount = 0;
    int32_t deathmatchTopThreeCount = 0;
    int32_t royaleWinCount = 0;
    int32_t royaleTopThreeCount = 0;
    int32_t totalWagerWon = 0;
    int32_t totalKillCount = 0;
    uint32_t totalPelletCount = 0;
    uint32_t classicPelletCountMax = 0;
    uint32_t totalPelletNumCount = 0;
    BRENMOOR_REFLECT(GameStatisticsItemNode, ItemNode, classicPlayCount, deathmatchPlayCount, royalePlayCount,
                     deathmatchWinCount, deathmatchTopThreeCount, royaleWinCount, royaleTopThreeCount, totalWagerWon,
                     totalKillCount, totalPelletCount, classicPelletCountMax, totalPelletNumCount)
};
BRENMOOR_REGISTER(GameStatisticsItemNode)

class GameStatisticsItemDescription : public ItemDescription {
public:
    std::shared_ptr<BaseItem> CreateItem() const override;
    BRENMOOR_REFLECT(GameStatisticsItemDescription, ItemDescription)
};
BRENMOOR_REGISTER(GameStatisticsItemDescription)

class GameStatisticsItem : public BaseItem {
public:
    using BaseItem::BaseItem;
    int32_t classicPlayed = 0;
    int32_t deathmatchPlayed = 0;
    int32_t daruzIdezazPlayed = 0;
    int32_t deathmatchWins = 0;
    int32_t deathmatchTopThrees = 0;
    int32_t daruzIdezazWins = 0;
    int32_t daruzIdezazTopThrees = 0;
    int32_t totalWagerReceived = 0;
    int32_t totalKillCount = 0;
    uint32_t totalPelletCount = 0;
    uint32_t classicPelletCountMax = 0;
    uint32_t totalPelletNumCount = 0;

    int GetMatchesPlayed(GameMode mode) const;
    int GetTotalMatchesPlayed() const { return classicPlayed + deathmatchPlayed + daruzIdezazPlayed; }

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
    void ReadSaveDataImpl(const ItemNode& node) override;
};

// ---- fan VIP ----
class FanVipItemNode : public ItemNode {
public:
    int32_t tier = 0;
    BRENMOOR_REFLECT(FanVipItemNode, ItemNode, tier)
};
BRENMOOR_REGISTER(FanVipItemNode)

class FanVipItemDescription : public ItemDescription {
public:
    std::shared_ptr<BaseItem> CreateItem() const override;
    BRENMOOR_REFLECT(FanVipItemDescription, ItemDescription)
};
BRENMOOR_REGISTER(FanVipItemDescription)

class FanVipItem : public BaseItem {
public:
    using BaseItem::BaseItem;
    FanVipTier tier = FanVipTier::Normal;

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
    void ReadSaveDataImpl(const ItemNode& node) override;
};

// ---- purchase record ----
class IapTransactionNode : public JsonNode {
public:
    // Price in US cents; time in epoch milliseconds (0 = unknown).
    int32_t priceUsdCents = 0;
    int64_t time = 0;
    BRENMOOR_REFLECT(IapTransactionNode, JsonNode, priceUsdCents, time)
};
BRENMOOR_REGISTER(IapTransactionNode)

class IapTransactionItemNode : public ItemNode {
public:
    std::optional<std::vector<std::unique_ptr<IapTransactionNode>>> fulfilledTransactions;
    BRENMOOR_REFLECT(IapTransactionItemNode, ItemNode, fulfilledTransactions)
};
BRENMOOR_REGISTER(IapTransactionItemNode)

class IapTransactionItemDescription : public ItemDescription {
public:
    std::shared_ptr<BaseItem> CreateItem() const override;
    BRENMOOR_REFLECT(IapTransactionItemDescription, ItemDescription)
};
BRENMOOR_REGISTER(IapTransactionItemDescription)

class IapTransactionItem : public BaseItem {
public:
    using BaseItem::BaseItem;
    struct Transaction {
        int32_t priceUsdCents = 0;
        int64_t time = 0;
    };
    // Oldest first.
    std::vector<Transaction> fulfilledTransactions;

    int GetFulfilledCount() const { return static_cast<int>(fulfilledTransactions.size()); }
    float GetLifeTimeValue() const;
    float GetMedianSpendLast3Days() const;
    std::optional<TimeSpan> GetTimeSinceLastTransaction(DateTime now) const;

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
    void ReadSaveDataImpl(const ItemNode& node) override;
};

// ---- queued chests, bucket rewards, tutorial state ----
class QueuedChestItemNode : public ItemNode {
public:
    int32_t slotIndex = -1;
    int32_t state = 0;
    BRENMOOR_REFLECT(QueuedChestItemNode, ItemNode, slotIndex, state)
};
BRENMOOR_REGISTER(QueuedChestItemNode)

class QueuedChestItemDescription : public ItemDescription {
public:
    std::shared_ptr<BaseItem> CreateItem() const override;
    BRENMOOR_REFLECT(QueuedChestItemDescription, ItemDescription)
};
BRENMOOR_REGISTER(QueuedChestItemDescription)

class QueuedChestItem : public BaseItem {
public:
    using BaseItem::BaseItem;
    int32_t slotIndex = -1;
    ChestState state = ChestState::Locked;

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
    void ReadSaveDataImpl(const ItemNode& node) override;
};

class PredefinedRewardsItemNode : public ItemNode {
public:
    int32_t rewardedCount = 0;
    BRENMOOR_REFLECT(PredefinedRewardsItemNode, ItemNode, rewardedCount)
};
BRENMOOR_REGISTER(PredefinedRewardsItemNode)

class PredefinedRewardsItemDescription : public ItemDescription {
public:
    // The number of rewards and guaranteed rewards the description lists.
    int32_t rewardCount = 0;
    int32_t guaranteedRewardCount = 0;
    std::shared_ptr<BaseItem> CreateItem() const override;
    BRENMOOR_REFLECT(PredefinedRewardsItemDescription, ItemDescription, rewardCount, guaranteedRewardCount)
};
BRENMOOR_REGISTER(PredefinedRewardsItemDescription)

class PredefinedRewardsItem : public BaseItem {
public:
    using BaseItem::BaseItem;
    int32_t rewardedCount = 0;
    int entriesRemaining() const;

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
    void ReadSaveDataImpl(const ItemNode& node) override;
};

class TutorialDescription : public Description {
public:
    BRENMOOR_REFLECT(TutorialDescription, Description)
};
BRENMOOR_REGISTER(TutorialDescription)

class TutorialStateItemNode : public ItemNode {
public:
    std::optional<std::vector<int32_t>> completedIds;
    BRENMOOR_REFLECT(TutorialStateItemNode, ItemNode, completedIds)
};
BRENMOOR_REGISTER(TutorialStateItemNode)

class TutorialStateItemDescription : public ItemDescription {
public:
    std::shared_ptr<BaseItem> CreateItem() const override;
    BRENMOOR_REFLECT(TutorialStateItemDescription, ItemDescription)
};
BRENMOOR_REGISTER(TutorialStateItemDescription)

class TutorialStateItem : public BaseItem {
public:
    using BaseItem::BaseItem;
    std::vector<int32_t> completedIds;
    bool IsCompleted(const TutorialDescription* tutorial) const;

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
    void ReadSaveDataImpl(const ItemNode& node) override;
};

// ---- found-or-created singles ----
class TaskBoardItemDescription : public ItemDescription {
public:
    std::shared_ptr<BaseItem> CreateItem() const override;
    BRENMOOR_REFLECT(TaskBoardItemDescription, ItemDescription)
};
BRENMOOR_REGISTER(TaskBoardItemDescription)

class TaskBoardItem : public BaseItem {
public:
    using BaseItem::BaseItem;
};

class WeeklyChallengeItemDescription : public ItemDescription {
public:
    std::shared_ptr<BaseItem> CreateItem() const override;
    BRENMOOR_REFLECT(WeeklyChallengeItemDescription, ItemDescription)
};
BRENMOOR_REGISTER(WeeklyChallengeItemDescription)

class WeeklyChallengeItem : public BaseItem {
public:
    using BaseItem::BaseItem;
};

// ---- power-ups and game modes, as far as the user's payment reads them ----
class PowerUpDescription : public ItemDescription {
public:
    BRENMOOR_REFLECT(PowerUpDescription, ItemDescription)
};
BRENMOOR_REGISTER(PowerUpDescription)

class GameModeDescription : public Description {
public:
    GameMode gameMode = GameMode::EndlessMode;
    bool spectateModeEnabled = false;
    const SnakeDescription* snake = nullptr;
    std::vector<const PowerUpCritterDescription*> powerUpCritters;
    const PelletDescription* pellet = nullptr;
    const PelletDescription* deathPellet = nullptr;
    const PelletDescription* speedUpPellet = nullptr;

    // The ordinary, death and speed-up pellets, in that order (none for a missing one).
    std::array<const PelletDescription*, 3> GetPellets() const { return {pellet, deathPellet, speedUpPellet}; }

    BRENMOOR_REFLECT(GameModeDescription, Description, gameMode, spectateModeEnabled, snake, powerUpCritters, pellet,
                     deathPellet, speedUpPellet)
};
BRENMOOR_REGISTER(GameModeDescription)

class DeathMatchModeDescription : public GameModeDescription {
public:
    const KillCoinDescription* killCoinDescription = nullptr;
    BRENMOOR_REFLECT(DeathMatchModeDescription, GameModeDescription, killCoinDescription)
};
BRENMOOR_REGISTER(DeathMatchModeDescription)

}  // namespace brenmoor
