#include "data/items/PlayerItems.h"

namespace brenmoor {

std::shared_ptr<BaseItem> PlayerLevelItemDescription::CreateItem() const { return std::make_shared<PlayerLevelItem>(this); }

std::shared_ptr<BaseItem> PlayerProfileItemDescription::CreateItem() const { return std::make_shared<PlayerProfileItem>(this); }

std::shared_ptr<BaseItem> GameStatisticsItemDescription::CreateItem() const { return std::make_shared<GameStatisticsItem>(this); }

std::unique_ptr<ItemNode> PlayerLevelItem::WriteSaveDataImpl() {
    auto node = std::make_unique<PlayerLevelItemNode>();
    node->level = level;
    return node;
}

void PlayerLevelItem::ReadSaveDataImpl(const ItemNode& node) {
    if (auto* n = dynamic_cast<const PlayerLevelItemNode*>(&node)) level = n->level;
}

std::unique_ptr<ItemNode> PlayerProfileItem::WriteSaveDataImpl() {
    auto node = std::make_unique<PlayerProfileItemNode>();
    node->avatarId = avatarId;
    node->deathEffectId = deathEffectId;
    node->deathPelletId = deathPelletId;
    node->flagId = flagId;
    node->killEmoteId = killEmoteId;
    node->name = name;
    node->skinId = skinId;
    node->speedupEffectId = speedUpEffectId;
    node->eggId = eggId;
    node->useFacebookAvatar = useFacebookAvatar;
    node->useFacebookName = useFacebookName;
    return node;
}

void PlayerProfileItem::ReadSaveDataImpl(const ItemNode& node) {
    auto* n = dynamic_cast<const PlayerProfileItemNode*>(&node);
    if (n == nullptr) return;
    avatarId = n->avatarId;
    deathEffectId = n->deathEffectId;
    deathPelletId = n->deathPelletId;
    flagId = n->flagId;
    killEmoteId = n->killEmoteId;
    name = n->name.value_or(std::string());
    skinId = n->skinId;
    speedUpEffectId = n->speedupEffectId;
    eggId = n->eggId;
    useFacebookAvatar = n->useFacebookAvatar;
    useFacebookName = n->useFacebookName;
}

int GameStatisticsItem::GetMatchesPlayed(GameMode mode) const {
    switch (mode) {
        case GameMode::EndlessMode: return classicPlayed;
        case GameMode::DeathMatch: return deathmatchPlayed;
        case GameMode::DaruzIdezaz: return daruzIdezazPlayed;
        default: return 0;
    }
}

std::unique_ptr<ItemNode> GameStatisticsItem::WriteSaveDataImpl() {
    auto node = std::make_unique<GameStatisticsItemNode>();
    node->classicPlayCount = classicPlayed;
    node->deathmatchPlayCount = deathmatchPlayed;
    node->royalePlayCount = daruzIdezazPlayed;
    node->deathmatchWinCount = deathmatchWins;
    node->deathmatchTopThreeCount = deathmatchTopThrees;
    node->royaleWinCount = daruzIdezazWins;
    node->royaleTopThreeCount = daruzIdezazTopThrees;
    node->totalWagerWon = totalWagerReceived;
    node->totalKillCount = totalKillCount;
    node->totalPelletCount = totalPelletCount;
    node->classicPelletCountMax = classicPelletCountMax;
    node->totalPelletNumCount = totalPelletNumCount;
    return node;
}

void GameStatisticsItem::ReadSaveDataImpl(const ItemNode& node) {
    auto* n = dynamic_cast<const GameStatisticsItemNode*>(&node);
    if (n == nullptr) return;
    classicPlayed = n->classicPlayCount;
    deathmatchPlayed = n->deathmatchPlayCount;
    daruzIdezazPlayed = n->royalePlayCount;
    deathmatchWins = n->deathmatchWinCount;
    deathmatchTopThrees = n->deathmatchTopThreeCount;
    daruzIdezazWins = n->royaleWinCount;
    daruzIdezazTopThrees = n->royaleTopThreeCount;
    totalWagerReceived = n->totalWagerWon;
    totalKillCount = n->totalKillCount;
    totalPelletCount = n->totalPelletCount;
    classicPelletCountMax = n->classicPelletCountMax;
    totalPelletNumCount = n->totalPelletNumCount;
}

}  // namespace brenmoor
