#pragma once
// The rules and rewards of each game mode: the mode's snake, pellets and power-up critters,
// the offline server's spawners, timings, reward factors and chest drops, and the makers of
// the mode's preloader, lobby menu and offline rules (installed by their owners, see
// DescriptionFactory). References to assets are addresses (empty: none).
#include <cstdint>
#include <memory>
#include <vector>

#include "core/events/GameMode.h"
#include "data/descriptions/Description.h"
#include "data/descriptions/MatchObjectInterfaces.h"
#include "data/descriptions/PelletDescription.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "data/descriptions/SnakeDescription.h"
#include "data/items/BucketRewards.h"
#include "data/items/MetaItems.h"
#include "data/items/RequirementGroup.h"

namespace brenmoor {

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class Reward;
class EndlessLobbyMenu;
class DeathMatchLobbyMenu;
class DaruzIdezazLobbyMenu;
class DeathMatchOfflineController;
class DaruzIdezazOfflineController;
class GameController;
class IdPoolUInt16;
class GameEquipmentItemNode;
class GameScoreNode;

class GameModeDescription : public Description {
public:
    static constexpr int32_t PLAYER_LEVEL_ITEM_ID = 10014;
    static constexpr int32_t TOKEN_CURRENCY_ID = 10032;

    GameMode gameMode = GameMode::EndlessMode;
    RequirementGroup requirementGroup;
    const SnakeDescription* snake = nullptr;
    const PelletDescription* pellet = nullptr;
    const PelletDescription* deathPellet = nullptr;
    const PelletDescription* speedUpPellet = nullptr;
    std::vector<const PowerUpCritterDescription*> powerUpCritters;
    const SnakeSpawnerDescription* snakeSpawner = nullptr;
    const PelletGeneratorDescription* pelletGenerator = nullptr;
    const PowerUpSpawnerDescription* powerUpSpawner = nullptr;
    float matchmakingDuration = 30.0f;
    float countdownDuration = 10.0f;
    float gameAvailabilityDuration = 0.0f;
    std::string backgroundOverlayPrefabReference;
    std::string countdownPrefabReference;
    int32_t killMinExperience = 0;
    int32_t killMaxExperience = 0;
    int32_t killMinTokenCount = 0;
    int32_t killMaxTokenCount = 0;
    int32_t killSnakeMasteryExp = 0;
    float piggyBankCoinsPerPelletCount = 0.0f;
    float killMinPiggyBankCoinCount = 0.0f;
    float killMaxPiggyBankCoinCount = 0.0f;
    float tokenPerPelletCount = 0.0f;
    int32_t updateStateMessageScoreCount = 0;
    const BucketRewardsItemDescription* chestBucketRewards = nullptr;
    const PredefinedRewardsItemDescription* predefinedRewards = nullptr;
    std::string menuEntryPrefabReference;
    std::string unlockMenuPrefabReference;
    std::string iconPrefabReference;
    int32_t showHelpMenuForXGames = 3;
    bool spectateModeEnabled = false;
    float spectateModeDelay = 2.0f;

    virtual std::unique_ptr<IPreloader> CreatePreloader() const = 0;
    // Whether the finished match drops a chest.
    virtual bool GetRandomChestDrop(const GameEquipmentItemNode& node) const = 0;
    virtual void CreateLobbyMenu() const = 0;

    // The match rewards in order: experience, piggy-bank coins (unless claimed), tokens,
    // snake mastery; amounts that come to 0 are left out.
    std::vector<std::shared_ptr<const Reward>> CreateRewards(int32_t killCount, uint32_t killPelletCount,
                                                             uint32_t tokenPelletCount, int32_t snakeSkinItemId,
                                                             bool piggyBankClaimed) const;
    int32_t GetExperienceAmountReward(int32_t killCount, uint32_t killPelletCount) const;
    int32_t GetKillCountPiggyBankCoinsReward(int32_t killCount, uint32_t killPelletCount) const;
    int32_t GetTokenPelletPiggyBankCoinsReward(uint32_t tokenPelletCount) const;
    int32_t GetKillCountTokenReward(int32_t killCount, uint32_t killPelletCount) const;
    int32_t GetPelletCountTokenReward(uint32_t pelletCount) const;
    // pellet, deathPellet, speedUpPellet, nulls included.
    std::vector<const PelletDescription*> GetPellets() const { return {pellet, deathPellet, speedUpPellet}; }
    // Starts instantiating the icon under the container when the mode has one.
    void CreateIcon(engine::Transform& container) const;

    BRENMOOR_REFLECT(GameModeDescription, Description, gameMode, requirementGroup, snake, pellet, deathPellet,
                     speedUpPellet, powerUpCritters, snakeSpawner, pelletGenerator, powerUpSpawner, matchmakingDuration,
                     countdownDuration, gameAvailabilityDuration, backgroundOverlayPrefabReference,
                     countdownPrefabReference, killMinExperience, killMaxExperience, killMinTokenCount,
                     killMaxTokenCount, killSnakeMasteryExp, piggyBankCoinsPerPelletCount, killMinPiggyBankCoinCount,
                     killMaxPiggyBankCoinCount, tokenPerPelletCount, updateStateMessageScoreCount, chestBucketRewards,
                     predefinedRewards, menuEntryPrefabReference, unlockMenuPrefabReference, iconPrefabReference,
                     showHelpMenuForXGames, spectateModeEnabled, spectateModeDelay)

private:
    // The killed snakes' pellets as a fraction of a full-length snake.
    float VictimShare(uint32_t killPelletCount) const;
};
BRENMOOR_REGISTER(GameModeDescription)

struct PelletCountChestDropChanceDescription {
    uint32_t pelletCount = 0;
    float dropChance = 0.0f;
    BRENMOOR_STRUCT(PelletCountChestDropChanceDescription, pelletCount, dropChance)
};

struct PelletCountChestDropChancesDescription {
    // Ascending pelletCount.
    std::vector<PelletCountChestDropChanceDescription> chances;
    // The chance of the highest threshold the score's cumulative pellet count reached; 0 when none.
    float GetChestDropChance(const GameScoreNode& score) const;
    BRENMOOR_STRUCT(PelletCountChestDropChancesDescription, chances)
};

struct RankChestDropChancesDescription {
    // Rank 1 at index 0.
    std::vector<float> rankChances;
    // 0 for a rank beyond the list (and for ranks below 1).
    float GetChestDropChance(int32_t rank) const;
    BRENMOOR_STRUCT(RankChestDropChancesDescription, rankChances)
};

// Modes that end with a final rank.
class RankGameModeDescription : public GameModeDescription {
public:
    RankChestDropChancesDescription chestDropChances;
    // The wagers (WagerDescription) a match of the mode may be played for; the first is the
    // one selected. Held as item descriptions: including the wager's header here makes a cycle.
    std::vector<const ItemDescription*> wagers;
    bool GetRandomChestDrop(const GameEquipmentItemNode& node) const override;
    BRENMOOR_REFLECT(RankGameModeDescription, GameModeDescription, chestDropChances, wagers)
};
BRENMOOR_REGISTER(RankGameModeDescription)

class EndlessModeDescription : public GameModeDescription {
public:
    std::string leaderboardPanelPrefabReference;
    std::string leaderCrownPrefabReference;
    PelletCountChestDropChancesDescription chestDropChances;
    // Delay before the offline server recreates a dead snake.
    float botRespawnDelay = 2.0f;

    std::unique_ptr<IPreloader> CreatePreloader() const override;
    bool GetRandomChestDrop(const GameEquipmentItemNode& node) const override;
    void CreateLobbyMenu() const override;

    BRENMOOR_REFLECT(EndlessModeDescription, GameModeDescription, leaderboardPanelPrefabReference,
                     leaderCrownPrefabReference, chestDropChances, botRespawnDelay)
};
BRENMOOR_REGISTER(EndlessModeDescription)

// The tutorial level's match mode (99): no chest drop, the tutorial's preloader, the Endless
// lobby menu.
class GameplayTutorialModeDescription : public GameModeDescription {
public:
    std::unique_ptr<IPreloader> CreatePreloader() const override;
    bool GetRandomChestDrop(const GameEquipmentItemNode&) const override { return false; }
    void CreateLobbyMenu() const override;

    BRENMOOR_REFLECT(GameplayTutorialModeDescription, GameModeDescription)
};
BRENMOOR_REGISTER(GameplayTutorialModeDescription)

class DeathMatchModeDescription : public RankGameModeDescription {
public:
    float gameDuration = 180.0f;
    float minSnakeScore = 1.0f;
    float snakeScorePerPelletCount = 0.1f;
    float maxSnakeScore = 10.0f;
    int32_t respawnDelay = 3;
    int32_t snakeDeadKillCoinCount = 10;
    float snakeDeadKillCoinsRadius = 4.0f;
    float snakeDeadKillCoinOffsetFromObstacle = 0.5f;
    float snakeDeadKillCoinsAnimationDuration = 2.0f;
    const KillCoinDescription* killCoinDescription = nullptr;
    std::string leaderboardPanelPrefabReference;
    std::string timePrefabReference;

    // floor(min(minSnakeScore + snakeScorePerPelletCount * pellets, maxSnakeScore)).
    float GetScore(float pelletCount) const;
    std::unique_ptr<IPreloader> CreatePreloader() const override;
    void CreateLobbyMenu() const override;
    DeathMatchOfflineController* CreateOfflineController(engine::GameObject& container, GameController* gameController,
                                                         IdPoolUInt16* idPool, double matchmakingEndTime) const;

    BRENMOOR_REFLECT(DeathMatchModeDescription, RankGameModeDescription, gameDuration, minSnakeScore,
                     snakeScorePerPelletCount, maxSnakeScore, respawnDelay, snakeDeadKillCoinCount,
                     snakeDeadKillCoinsRadius, snakeDeadKillCoinOffsetFromObstacle, snakeDeadKillCoinsAnimationDuration,
                     killCoinDescription, leaderboardPanelPrefabReference, timePrefabReference)
};
BRENMOOR_REGISTER(DeathMatchModeDescription)

class DaruzIdezazModeDescription : public RankGameModeDescription {
public:
    float initialDisplayFutureSafeAreaTime = 20.0f;
    float displayFutureSafeAreaTime = 2.0f;
    float startShrinkSafeAreaTime = 15.0f;
    float shrinkSafeAreaTime = 3.0f;
    float shrinkSafeAreaFactor = 0.9f;
    float minRadius = 10.0f;
    float unsafeAreaDamagePerSecond = 2.0f;
    float winnerCameraZoomFactor = 0.5f;
    float winnerZoomFactorSmoothTime = 1.5f;
    std::string groundLowQualityShaderReference;
    std::string groundShaderReference;
    std::string minimapCameraPrefabReference;
    std::string playerCountPrefabReference;
    std::string winnerCrownPrefabReference;

    std::unique_ptr<IPreloader> CreatePreloader() const override;
    void CreateLobbyMenu() const override;
    DaruzIdezazOfflineController* CreateOfflineController(engine::GameObject& container,
                                                          GameController* gameController) const;

    BRENMOOR_REFLECT(DaruzIdezazModeDescription, RankGameModeDescription, initialDisplayFutureSafeAreaTime,
                     displayFutureSafeAreaTime, startShrinkSafeAreaTime, shrinkSafeAreaTime, shrinkSafeAreaFactor,
                     minRadius, unsafeAreaDamagePerSecond, winnerCameraZoomFactor, winnerZoomFactorSmoothTime,
                     groundLowQualityShaderReference, groundShaderReference, minimapCameraPrefabReference,
                     playerCountPrefabReference, winnerCrownPrefabReference)
};
BRENMOOR_REGISTER(DaruzIdezazModeDescription)

}  // namespace brenmoor
