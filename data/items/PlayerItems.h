#pragma once
// The player's own items: level, profile and match statistics.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/events/GameMode.h"
#include "data/items/BaseItem.h"
#include "data/items/ItemDescription.h"
#include "data/items/ItemNodes.h"
#include "data/items/Rewards.h"
#include "engine/Event.h"

namespace brenmoor {

namespace engine {
class ByteBufferReader;
}
class AvatarDescription;
struct DescriptionLink;
class FlagDescription;
class IItemValidationService;

// ---- player level ----
class PlayerLevelItemNode : public ItemNode {
public:
    int32_t level = 1;
    BRENMOOR_REFLECT(PlayerLevelItemNode, ItemNode, level)
};
BRENMOOR_REGISTER(PlayerLevelItemNode)

struct PlayerLevelDescription {
    int32_t level = 0;
    // The experience needed to leave this level for the next.
    int32_t exp = 0;
    // The rewards of reaching the level, as shown and reported.
    RewardsDescription rewards;
    BRENMOOR_STRUCT(PlayerLevelDescription, level, exp, rewards)
};

// The experience resource: its stack count is the experience towards the next level.
class PlayerLevelItemDescription : public ItemDescription {
public:
    std::vector<PlayerLevelDescription> levels;
    // Pellets per experience point, for the backend's match rewards.
    int32_t pelletPerExp = 200;

    const PlayerLevelDescription* GetLevelDescription(int32_t level) const;
    const PlayerLevelDescription* GetNextLevelDescription(int32_t level) const {
        return level < INT32_MAX ? GetLevelDescription(level + 1) : nullptr;
    }
    // The entry with the highest level, or none.
    const PlayerLevelDescription* GetMaxLevelDescription() const;
    std::shared_ptr<BaseItem> CreateItem() const override;
    BRENMOOR_REFLECT(PlayerLevelItemDescription, ItemDescription, levels, pelletPerExp)
};
BRENMOOR_REGISTER(PlayerLevelItemDescription)

class PlayerLevelItem : public BaseItem {
public:
    // The first configured level.
    explicit PlayerLevelItem(const ItemDescription* itemDescription);

    // Raised after a confirmed level-up.
    engine::Event<> LevelUpEvent;
    // The current level's entry; none when the table has no entry of that number.
    const PlayerLevelDescription* levelDescription = nullptr;
    // The current level's number (kept also when the table lacks it).
    int32_t level = 1;

    const PlayerLevelItemDescription* playerLevelItemDescription() const {
        return dynamic_cast<const PlayerLevelItemDescription*>(itemDescription());
    }
    // The stack count.
    int32_t exp() { return GetCount(); }
    // Experience reaches the current threshold and the next level exists.
    bool CanLevelUp();
    // Applies the backend's confirmation: the threshold is taken from the stack (the surplus
    // carries over), the next level becomes current, and each reward item node is made into
    // an item and added to the owner, in order. The items added. Nothing changes when no
    // next level exists.
    std::vector<BaseItem*> CompleteLevelUp(const std::vector<std::unique_ptr<ItemNode>>* rewardItems);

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

    // The binary profile record from the reader's position, leaving it after the record:
    // avatarId, deathEffectId, deathPelletId, flagId, killEmoteId (int32 each), name (16-bit
    // byte count and UTF-8), skinId, speedupEffectId, eggId (int32), useFacebookAvatar,
    // useFacebookName (a byte each, nonzero true), all little-endian: 36 + n bytes for a name
    // of n bytes. False when the record ends early; the fields read so far stay.
    bool DeserializeBinary(engine::ByteBufferReader& reader);
    // The avatar and flag of the node's ids; the placeholder look's for ids below 1 or ids
    // that name no description of that class.
    const AvatarDescription* avatar() const;
    const FlagDescription* flag() const;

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

// Each change is applied to the item and then sent to the validation service given, or the
// current one (IItemValidationService::current) when none is given.
class PlayerProfileItem : public BaseItem {
public:
    using BaseItem::BaseItem;

    engine::Event<> ChangeNameEvent;
    engine::Event<bool> UseFacebookInfoEvent;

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

    void EquipSkin(int skinId, IItemValidationService* validation = nullptr);
    void EquipDeathPellet(int deathPelletId, IItemValidationService* validation = nullptr);
    void EquipDeathEffect(int deathEffectId, IItemValidationService* validation = nullptr);
    void EquipKillEmote(int killEmoteId, IItemValidationService* validation = nullptr);
    void EquipSpeedUpEffect(int speedUpEffectId, IItemValidationService* validation = nullptr);
    void EquipEgg(int eggId, IItemValidationService* validation = nullptr);
    void EquipFlag(int flagId, IItemValidationService* validation = nullptr);
    // The avatar replaces the Facebook picture.
    void EquipAvatar(int avatarId, IItemValidationService* validation = nullptr);
    void EquipFacebookAvatar(IItemValidationService* validation = nullptr);
    // The typed name replaces the Facebook name; ChangeNameEvent follows the request.
    void ChangeName(const std::string& name, IItemValidationService* validation = nullptr);
    // Both Facebook flags; UseFacebookInfoEvent follows the request.
    void UseFacebookInfo(bool enabled, IItemValidationService* validation = nullptr);
    // The link's id is one of the equipped ids.
    bool IsEquipped(const DescriptionLink& link) const;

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

    // Wraps instead of overflowing.
    void AddKills(int32_t count) {
        totalKillCount = static_cast<int32_t>(static_cast<uint32_t>(totalKillCount) + static_cast<uint32_t>(count));
    }
    void AddNumPellets(uint32_t count) { totalPelletNumCount += count; }
    void AddPelletCount(uint32_t count) { totalPelletCount += count; }
    void UpdateMaxPelletCount(uint32_t value) {
        classicPelletCountMax = value > classicPelletCountMax ? value : classicPelletCountMax;
    }

    int GetMatchesPlayed(GameMode mode) const;
    int GetTotalMatchesPlayed() const { return classicPlayed + deathmatchPlayed + daruzIdezazPlayed; }

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
    void ReadSaveDataImpl(const ItemNode& node) override;
};

}  // namespace brenmoor
