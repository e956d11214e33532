#pragma once
// The player's own items: level, profile and match statistics.
#include <cstdint>
#include <optional>
#include <string>

#include "core/events/GameMode.h"
#include "data/items/BaseItem.h"
#include "data/items/ItemDescription.h"
#include "data/items/ItemNodes.h"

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

}  // namespace brenmoor
