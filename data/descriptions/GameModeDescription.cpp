/*
 * Turns a match's counts into rewards, decides whether a chest drops, and hands the making of
 * preloaders, lobby menus and offline controllers to factories. CreateRewards gathers its amounts
 * from the getters above it; the kill-based ones scale the span between a minimum and a maximum by
 * VictimShare, and fractions are floored to whole amounts. For chests, a chance is looked up by
 * rank or by pellet count and then rolled with RandomUtils. The methods are const and keep nothing
 * between calls.
 */
#include "data/descriptions/GameModeDescription.h"

#include <cmath>
#include <limits>

#include "core/utils/AssetReference.h"
#include "core/utils/RandomUtils.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/DescriptionFactory.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/MatchItems.h"
#include "data/items/PiggyBankItems.h"
#include "data/items/Rewards.h"

namespace brenmoor {

namespace {
// floor of a float amount as an int, saturating at the int range (and 0 for not a number).
int32_t FloorToInt(float value) {
    // Not a number fails every ordered comparison, so it would slip past both range checks into a
    // cast that is undefined for it.
    if (std::isnan(value)) return 0;
    // Double holds both int limits exactly, while float would round the upper one up to
    // 2147483648.
    const double floored = std::floor(static_cast<double>(value));
    if (floored >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (floored <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(floored);
}

// a * b + c in wide arithmetic, saturated to the int range.
int32_t SaturatingSum(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}
}  // namespace

// The count is the total over all victims, so the share can exceed 1: with a full length of 200
// pellets, 300 killed pellets give 1.5.
float GameModeDescription::VictimShare(uint32_t killPelletCount) const {
    const uint32_t full = snake != nullptr ? snake->maxLengthPelletCount : 0u;
    return static_cast<float>(killPelletCount) / static_cast<float>(full);
}

// The minimum is paid per kill, the span up to the maximum by the victims' summed share. With a
// minimum of 10 and a maximum of 30, two kills with a share of 0.5 give 2 * 10 + floor(0.5 * 20) =
// 30.
int32_t GameModeDescription::GetExperienceAmountReward(int32_t killCount, uint32_t killPelletCount) const {
    const float share = VictimShare(killPelletCount);
    // Widening killCount first keeps the product from overflowing before it is saturated.
    return SaturatingSum(static_cast<int64_t>(killCount) * killMinExperience +
                         FloorToInt(share * static_cast<float>(killMaxExperience - killMinExperience)));
}

// Unlike experience and tokens, the bounds are fractional and the whole sum is floored once, so
// fractions of both parts add up. With bounds 0.4 and 0.9, two kills and a share of 0.5, 0.8 +
// 0.25 gives 1; flooring each part would give 0.
int32_t GameModeDescription::GetKillCountPiggyBankCoinsReward(int32_t killCount, uint32_t killPelletCount) const {
    const float share = VictimShare(killPelletCount);
    return FloorToInt(killMinPiggyBankCoinCount * static_cast<float>(killCount) +
                      share * (killMaxPiggyBankCoinCount - killMinPiggyBankCoinCount));
}

int32_t GameModeDescription::GetTokenPelletPiggyBankCoinsReward(uint32_t tokenPelletCount) const {
    return FloorToInt(piggyBankCoinsPerPelletCount * static_cast<float>(tokenPelletCount));
}

// Same formula as the experience reward, with the token bounds.
int32_t GameModeDescription::GetKillCountTokenReward(int32_t killCount, uint32_t killPelletCount) const {
    const float share = VictimShare(killPelletCount);
    return SaturatingSum(static_cast<int64_t>(killCount) * killMinTokenCount +
                         FloorToInt(share * static_cast<float>(killMaxTokenCount - killMinTokenCount)));
}

int32_t GameModeDescription::GetPelletCountTokenReward(uint32_t pelletCount) const {
    return FloorToInt(tokenPerPelletCount * static_cast<float>(pelletCount));
}

std::vector<std::shared_ptr<const Reward>> GameModeDescription::CreateRewards(int32_t killCount,
                                                                              uint32_t killPelletCount,
                                                                              uint32_t tokenPelletCount,
                                                                              int32_t snakeSkinItemId,
                                                                              bool piggyBankClaimed) const {
    std::vector<std::shared_ptr<const Reward>> rewards;
    DescriptionDatabase& db = DescriptionDatabase::instance();
    const int32_t experience = GetExperienceAmountReward(killCount, killPelletCount);
    if (experience > 0)
        rewards.push_back(std::make_shared<ResourceReward>(FindItemDescription(PLAYER_LEVEL_ITEM_ID), experience));
    if (!piggyBankClaimed) {
        // Each part is already floored, so their fractions are not combined. Each may also sit at
        // the int limit, hence the wide addition.
        const int32_t coins =
            SaturatingSum(static_cast<int64_t>(GetKillCountPiggyBankCoinsReward(killCount, killPelletCount)) +
                          GetTokenPelletPiggyBankCoinsReward(tokenPelletCount));
        if (coins > 0)
            rewards.push_back(std::make_shared<ResourceReward>(db.FindDescription<PiggyBankItemDescription>(), coins));
    }
    // The token pellets count here as well as for the piggy bank; a claimed piggy bank does not
    // affect this amount.
    const int32_t tokens = SaturatingSum(static_cast<int64_t>(GetKillCountTokenReward(killCount, killPelletCount)) +
                                         GetPelletCountTokenReward(tokenPelletCount));
    if (tokens > 0) rewards.push_back(std::make_shared<ResourceReward>(FindItemDescription(TOKEN_CURRENCY_ID), tokens));
    // Mastery depends on the kill count alone, not on the victims' size, and the skin is looked up
    // only when there is some to give.
    const int64_t mastery = static_cast<int64_t>(killCount) * killSnakeMasteryExp;
    if (mastery > 0) {
        const auto* skin = dynamic_cast<const SnakeSkinItemDescription*>(
            db.FindDescription(snakeSkinItemId, engine::ClassOf<SnakeSkinItemDescription>()));
        rewards.push_back(std::make_shared<SnakeMasteryReward>(skin, SaturatingSum(mastery)));
    }
    return rewards;
}

void GameModeDescription::CreateIcon(engine::Transform& container) const {
    if (iconPrefabReference.empty()) return;
    AssetReference reference(iconPrefabReference);
    AssetReferenceExtensions::InstantiateReferenceAsync(reference, &container, false);
}

// Walks from the highest threshold down and stops at the first one reached, which is why chances
// must be ascending. With thresholds 0, 100 and 500, a count of 250 skips 500 and takes the chance
// at 100; a count equal to a threshold reaches it.
float PelletCountChestDropChancesDescription::GetChestDropChance(const GameScoreNode& score) const {
    for (auto it = chances.rbegin(); it != chances.rend(); ++it)
        if (it->pelletCount <= score.pelletCountCumulative) return it->dropChance;
    return 0.0f;
}

float RankChestDropChancesDescription::GetChestDropChance(int32_t rank) const {
    // The test for ranks below 1 comes first, so the cast to size_t never sees a negative number.
    // With three entries, rank 3 reads index 2 and rank 4 gives 0.
    if (rank < 1 || static_cast<size_t>(rank - 1) >= rankChances.size()) return 0.0f;
    return rankChances[static_cast<size_t>(rank - 1)];
}

bool RankGameModeDescription::GetRandomChestDrop(const GameEquipmentItemNode& node) const {
    return RandomUtils::RandomChance(chestDropChances.GetChestDropChance(node.rank));
}

// Only the first score entry counts; without one there is no drop and no roll is made.
bool EndlessModeDescription::GetRandomChestDrop(const GameEquipmentItemNode& node) const {
    if (!node.scores || node.scores->empty() || !node.scores->front()) return false;
    return RandomUtils::RandomChance(chestDropChances.GetChestDropChance(*node.scores->front()));
}

// The concrete mode type is a template argument, so each mode names its own factory and cannot
// share this body through the base class.
std::unique_ptr<IPreloader> EndlessModeDescription::CreatePreloader() const {
    return DescriptionFactory<IPreloader, EndlessModeDescription>::Create(*this);
}
void EndlessModeDescription::CreateLobbyMenu() const {
    DescriptionComponentFactory<EndlessLobbyMenu, EndlessModeDescription>::Create(*this);
}

std::unique_ptr<IPreloader> GameplayTutorialModeDescription::CreatePreloader() const {
    return DescriptionFactory<IPreloader, GameplayTutorialModeDescription>::Create(*this);
}
void GameplayTutorialModeDescription::CreateLobbyMenu() const {
    // The menu type is the endless mode's, but the factory is keyed by the tutorial's description,
    // a separate instantiation from the endless one.
    DescriptionComponentFactory<EndlessLobbyMenu, GameplayTutorialModeDescription>::Create(*this);
}

// The cap applies before the floor, so a fractional maximum is rounded down too. With the default
// fields, 55 pellets give floor(1 + 5.5) = 6, and 200 pellets reach 21 and are capped to 10.
float DeathMatchModeDescription::GetScore(float pelletCount) const {
    return std::floor(std::min(minSnakeScore + snakeScorePerPelletCount * pelletCount, maxSnakeScore));
}
std::unique_ptr<IPreloader> DeathMatchModeDescription::CreatePreloader() const {
    return DescriptionFactory<IPreloader, DeathMatchModeDescription>::Create(*this);
}
void DeathMatchModeDescription::CreateLobbyMenu() const {
    DescriptionComponentFactory<DeathMatchLobbyMenu, DeathMatchModeDescription>::Create(*this);
}
DeathMatchOfflineController* DeathMatchModeDescription::CreateOfflineController(engine::GameObject& container,
                                                                                GameController* gameController,
                                                                                IdPoolUInt16* idPool,
                                                                                double matchmakingEndTime) const {
    // The extra argument types are spelled out and must match the order of the values passed to
    // Create; the container's is a reference type, so the object itself is named rather than a
    // copy.
    return DescriptionComponentFactory<DeathMatchOfflineController, DeathMatchModeDescription, engine::GameObject&,
                                       GameController*, IdPoolUInt16*, double>::Create(*this, container, gameController,
                                                                                       idPool, matchmakingEndTime);
}

std::unique_ptr<IPreloader> DaruzIdezazModeDescription::CreatePreloader() const {
    return DescriptionFactory<IPreloader, DaruzIdezazModeDescription>::Create(*this);
}
void DaruzIdezazModeDescription::CreateLobbyMenu() const {
    DescriptionComponentFactory<DaruzIdezazLobbyMenu, DaruzIdezazModeDescription>::Create(*this);
}
DaruzIdezazOfflineController* DaruzIdezazModeDescription::CreateOfflineController(
    engine::GameObject& container, GameController* gameController) const {
    return DescriptionComponentFactory<DaruzIdezazOfflineController, DaruzIdezazModeDescription, engine::GameObject&,
                                       GameController*>::Create(*this, container, gameController);
}

}  // namespace brenmoor
