/*
 * Implements the player's level, profile and match statistics items, each of which copies its
 * state to and from a matching save node. A level-up takes two steps: CanLevelUp compares the
 * stack with the current entry's threshold, and CompleteLevelUp later spends it and moves on one
 * level. Profile changes are written to the item first and then passed to a validation service,
 * with any event raised last. The profile node can also be filled from a binary record and can
 * look up its avatar and flag descriptions.
 */
#include "data/items/PlayerItems.h"

#include <algorithm>

#include "data/descriptions/DescriptionLink.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/IItemValidationService.h"
#include "data/items/ItemComponents.h"
#include "data/items/LocalUser.h"
#include "data/items/PlayerSkinDatabase.h"
#include "data/saves/ItemNodeExtensions.h"
#include "engine/Log.h"
#include "engine/io/ByteBuffer.h"

namespace brenmoor {

std::shared_ptr<BaseItem> PlayerLevelItemDescription::CreateItem() const {
    return std::make_shared<PlayerLevelItem>(this);
}

// Entries are matched by their number, not their position, so the table may have gaps; with
// duplicates the first wins. The pointer refers into the levels vector and dies if that vector is
// changed.
const PlayerLevelDescription* PlayerLevelItemDescription::GetLevelDescription(int32_t level) const {
    for (const PlayerLevelDescription& l : levels)
        if (l.level == level) return &l;
    return nullptr;
}

// Scans the whole table because no sort order is assumed. An empty table gives null.
const PlayerLevelDescription* PlayerLevelItemDescription::GetMaxLevelDescription() const {
    const PlayerLevelDescription* top = nullptr;
    for (const PlayerLevelDescription& l : levels)
        if (top == nullptr || l.level > top->level) top = &l;
    return top;
}

PlayerLevelItem::PlayerLevelItem(const ItemDescription* itemDescription) : BaseItem(itemDescription) {
    const PlayerLevelItemDescription* d = playerLevelItemDescription();
    if (d != nullptr && !d->levels.empty()) {
        // The starting level is whatever entry stands first in the table, not the lowest number.
        // With an empty table the level stays 1 without an entry.
        levelDescription = &d->levels.front();
        level = levelDescription->level;
    }
}

// False on the last level however much experience is stacked, and also when the current level has
// no entry. With a threshold of 100, a stack of 99 fails and 100 passes if the next level exists.
bool PlayerLevelItem::CanLevelUp() {
    const PlayerLevelItemDescription* d = playerLevelItemDescription();
    return d != nullptr && levelDescription != nullptr && exp() >= levelDescription->exp &&
           d->GetNextLevelDescription(level) != nullptr;
}

// Trusts the confirmation and doesn't check the experience again. Moves up one level per call, so
// a large surplus can leave CanLevelUp true afterwards. LevelUpEvent is not raised here.
std::vector<BaseItem*> PlayerLevelItem::CompleteLevelUp(const std::vector<std::unique_ptr<ItemNode>>* rewardItems) {
    std::vector<BaseItem*> added;
    const PlayerLevelItemDescription* d = playerLevelItemDescription();
    const PlayerLevelDescription* next = d != nullptr ? d->GetNextLevelDescription(level) : nullptr;
    if (next == nullptr) return added;
    // Must be read before levelDescription moves on, or the next level's threshold would be
    // charged. A level without an entry costs nothing.
    const int32_t threshold = levelDescription != nullptr ? levelDescription->exp : 0;
    // With a threshold of 100, a stack of 130 leaves 30 and a stack of 80 is held at 0 rather than
    // going negative. The subtraction is done in 64 bits so it can't overflow.
    if (StackableComponent* stack = stackableComponent())
        stack->count(static_cast<int32_t>(std::max<int64_t>(0, static_cast<int64_t>(stack->count()) - threshold)));
    levelDescription = next;
    level = next->level;
    // Without an owner the level still changes, but no rewards are added and the result is empty.
    if (owner != nullptr) added = AddRewardItems(*owner, rewardItems);
    return added;
}

std::shared_ptr<BaseItem> PlayerProfileItemDescription::CreateItem() const {
    return std::make_shared<PlayerProfileItem>(this);
}

std::shared_ptr<BaseItem> GameStatisticsItemDescription::CreateItem() const {
    return std::make_shared<GameStatisticsItem>(this);
}

namespace {
// Leaves the value unchanged when no byte is left.
bool ReadItemBool(engine::ByteBufferReader& reader, bool& value) {
    uint8_t byte = 0;
    if (!reader.TryReadByte(byte)) return false;
    value = byte != 0;
    return true;
}

// The result can still be null when no service is current, so each caller tests it before use.
IItemValidationService* Or(IItemValidationService* given) {
    return given != nullptr ? given : IItemValidationService::current();
}
}  // namespace

// The order of the reads is the record's layout, and short-circuiting stops at the first missing
// field. Reordering the operands would put values into the wrong fields.
bool PlayerProfileItemNode::DeserializeBinary(engine::ByteBufferReader& reader) {
    if (!reader.TryReadInt(avatarId) || !reader.TryReadInt(deathEffectId) || !reader.TryReadInt(deathPelletId) ||
        !reader.TryReadInt(flagId) || !reader.TryReadInt(killEmoteId))
        return false;
    // A name whose bytes are not all there reads as "" and does not stop the record by itself.
    name = reader.ReadString();
    // If the record ends inside eggId, for example, skinId and speedupEffectId are already set
    // while both flags keep their old values.
    return reader.TryReadInt(skinId) && reader.TryReadInt(speedupEffectId) && reader.TryReadInt(eggId) &&
           ReadItemBool(reader, useFacebookAvatar) && ReadItemBool(reader, useFacebookName);
}

// The result is null when there is no placeholder profile, or its avatar is of another class, and
// the id finds nothing either.
const AvatarDescription* PlayerProfileItemNode::avatar() const {
    const PredefinedPlayerProfileDescription* placeholder = PlayerSkinDatabase::notAvailablePlayerProfileDescription();
    const auto* fallback =
        placeholder != nullptr ? dynamic_cast<const AvatarDescription*>(placeholder->avatar) : nullptr;
    return avatarId < 1 ? fallback : PlayerSkinDatabase::FindDescription<AvatarDescription>(avatarId, fallback);
}

const FlagDescription* PlayerProfileItemNode::flag() const {
    const PredefinedPlayerProfileDescription* placeholder = PlayerSkinDatabase::notAvailablePlayerProfileDescription();
    const auto* fallback = placeholder != nullptr ? dynamic_cast<const FlagDescription*>(placeholder->flag) : nullptr;
    return flagId < 1 ? fallback : PlayerSkinDatabase::FindDescription<FlagDescription>(flagId, fallback);
}

// The pattern for all the equip methods: the item changes at once, then the service is told. With
// no service the change stays local.
void PlayerProfileItem::EquipSkin(int id, IItemValidationService* validation) {
    skinId = id;
    if (auto* v = Or(validation)) v->EquipSkin(id);
}
void PlayerProfileItem::EquipDeathPellet(int id, IItemValidationService* validation) {
    deathPelletId = id;
    if (auto* v = Or(validation)) v->EquipDeathPellet(id);
}
void PlayerProfileItem::EquipDeathEffect(int id, IItemValidationService* validation) {
    deathEffectId = id;
    if (auto* v = Or(validation)) v->EquipDeathEffect(id);
}
void PlayerProfileItem::EquipKillEmote(int id, IItemValidationService* validation) {
    killEmoteId = id;
    if (auto* v = Or(validation)) v->EquipKillEmote(id);
}
void PlayerProfileItem::EquipSpeedUpEffect(int id, IItemValidationService* validation) {
    speedUpEffectId = id;
    if (auto* v = Or(validation)) v->EquipSpeedUpEffect(id);
}
void PlayerProfileItem::EquipEgg(int id, IItemValidationService* validation) {
    eggId = id;
    if (auto* v = Or(validation)) v->EquipEgg(id);
}
void PlayerProfileItem::EquipFlag(int id, IItemValidationService* validation) {
    flagId = id;
    if (auto* v = Or(validation)) v->EquipFlag(id);
}
void PlayerProfileItem::EquipAvatar(int id, IItemValidationService* validation) {
    avatarId = id;
    // Otherwise the Facebook picture would stay selected over the avatar just chosen. The name
    // flag is independent and is left alone.
    useFacebookAvatar = false;
    if (auto* v = Or(validation)) v->EquipAvatar(id);
}
void PlayerProfileItem::EquipFacebookAvatar(IItemValidationService* validation) {
    useFacebookAvatar = true;
    // The request carries both flags, so the current name setting is sent along unchanged. The
    // avatarId also stays, ready for when the Facebook picture is turned off.
    if (auto* v = Or(validation)) v->UpdateFacebookProfile(true, useFacebookName);
}
void PlayerProfileItem::ChangeName(const std::string& newName, IItemValidationService* validation) {
    name = newName;
    useFacebookName = false;
    if (auto* v = Or(validation)) v->ChangeName(newName);
    // Raised after the name and flag are set and the request is made, so listeners read the new
    // state from the item.
    ChangeNameEvent.Invoke();
}
void PlayerProfileItem::UseFacebookInfo(bool enabled, IItemValidationService* validation) {
    useFacebookAvatar = enabled;
    useFacebookName = enabled;
    if (auto* v = Or(validation)) v->UpdateFacebookProfile(enabled, enabled);
    UseFacebookInfoEvent.Invoke(enabled);
}

// Compares the bare id with every slot and ignores which kind of cosmetic the link means, so it
// relies on ids being unique across kinds.
bool PlayerProfileItem::IsEquipped(const DescriptionLink& link) const {
    const int32_t id = link.id;
    return id == avatarId || id == flagId || id == skinId || id == deathPelletId || id == deathEffectId ||
           id == killEmoteId || id == speedUpEffectId || id == eggId;
}

std::unique_ptr<ItemNode> PlayerLevelItem::WriteSaveDataImpl() {
    auto node = std::make_unique<PlayerLevelItemNode>();
    node->level = level;
    return node;
}

void PlayerLevelItem::ReadSaveDataImpl(const ItemNode& node) {
    auto* n = dynamic_cast<const PlayerLevelItemNode*>(&node);
    if (n == nullptr) return;
    // The saved number is kept even if the table lacks it. With a table ending at 50, a saved 60
    // loads as level 60 with no entry, and CanLevelUp answers false.
    level = n->level;
    const PlayerLevelItemDescription* d = playerLevelItemDescription();
    levelDescription = d != nullptr ? d->GetLevelDescription(level) : nullptr;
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
    // A node of another type leaves the item as it was, including its Facebook flags, which start
    // out true.
    if (n == nullptr) return;
    avatarId = n->avatarId;
    deathEffectId = n->deathEffectId;
    deathPelletId = n->deathPelletId;
    flagId = n->flagId;
    killEmoteId = n->killEmoteId;
    // The node's name is optional while the item's is not, so an absent name loads as an empty
    // one.
    name = n->name.value_or(std::string());
    skinId = n->skinId;
    speedUpEffectId = n->speedupEffectId;
    eggId = n->eggId;
    useFacebookAvatar = n->useFacebookAvatar;
    useFacebookName = n->useFacebookName;
}

// Only these three modes are counted; any other answers 0.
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
    // The node says royale where the item says daruzIdezaz, and totalWagerWon where the item says
    // totalWagerReceived. ReadSaveDataImpl must mirror these pairs, or counts would change places
    // after a save and load.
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
