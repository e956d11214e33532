#pragma once
// The preloader of one match: the game controller and camera templates, the mode's own
// assets, one preloader per pellet kind, critter and power-up of the mode, and the skin of
// the placeholder look and of every player, loaded one at a time by the skin load queue.
// The match polls isReady(); the lookups answer the loaded assets.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/descriptions/GameDescription.h"
#include "data/descriptions/GameModeDescription.h"
#include "presentation/preload/BasePreloader.h"
#include "presentation/preload/EntityPreloaders.h"
#include "presentation/preload/GameModePreloaders.h"
#include "presentation/preload/PowerUpPreloaders.h"
#include "presentation/preload/SnakeSkinLoadQueue.h"
#include "presentation/preload/SnakeSkinLoader.h"

namespace brenmoor {

class PlayerModel;

class GamePreloader final : public BasePreloader {
public:
    // Fails (std::invalid_argument naming it) on an id the mode lists twice among its
    // pellets, critters or the critters' power-ups, and on a mode or power-up whose
    // preloader cannot be made; what was started is released.
    GamePreloader(const GameDescription& description, const GameModeDescription& gameModeDescription,
                  const std::vector<std::string>& resourceIdentifiers = {}, StopwatchFactory stopwatches = {});
    ~GamePreloader() override;

    std::vector<AssetOperationHandle> operations() const override;
    void Destroy() override;

    // The whole match's answers (a caller holding the base sees only the own handles').
    bool isReady() const;
    bool isLoaded() const;
    bool hasError() const override;

    const ObjectTemplate* gameController() const { return ResultOf<ObjectTemplate>(gameControllerOperation); }
    const ObjectTemplate* gameCamera() const { return ResultOf<ObjectTemplate>(gameCameraOperation); }
    GameModePreloaderBase* gameModePreloader() const { return gameModePreloader_.get(); }
    const ObjectTemplate* deathCoins() const { return gameModePreloader_->deathCoins(); }
    const ObjectTemplate* defaultDeathPellet() const { return defaultSkinLoader_->deathPellet; }
    const SnakeDeathEffectDescription* defaultDeathEffectDescription() const {
        return defaultSkinLoader_->deathEffectDescription();
    }
    void SetMaxSnakeSkinLoadingTimePerFrame(float milliseconds) {
        skinLoadingQueue.maxLoadingTimePerFrame = milliseconds;
    }

    // Throw std::out_of_range for a description the mode does not preload.
    std::vector<const ObjectTemplate*> GetPellets(const PelletDescription& pelletDescription) const;
    PelletPreloader* GetPelletLoader(const PelletDescription& pelletDescription) const;
    PowerUpCritterPreloader* GetPowerUpCritter(const PowerUpCritterDescription& critterDescription) const;
    PowerUpPreloader* GetPowerUp(const PowerUpDescription& powerUpDescription) const;
    template <typename T>
    T* GetPowerUp(const PowerUpDescription& powerUpDescription) const {
        return dynamic_cast<T*>(GetPowerUp(powerUpDescription));
    }

    // The player's ready loader, else the default one.
    SnakeSkinLoader* GetPlayerSkin(const PlayerModel& playerModel) const;
    // Some player's ready loader, or none.
    SnakeSkinLoader* GetRandomPlayerSkin() const;
    SnakeSkinLoader* AddPlayerSkin(PlayerModel& playerModel);
    void RemovePlayerSkin(PlayerModel& playerModel);
    // The template collected for that death effect, or none. The preloader's own copy: the
    // skin loader it came from goes when its player's skin is replaced.
    std::shared_ptr<const ObjectTemplate> GetDeathEffect(const SnakeDeathEffectDescription* deathEffectDescription) const;

    SnakeSkinLoader* defaultSkinLoader() const { return defaultSkinLoader_.get(); }

    AssetOperationHandle gameControllerOperation;
    AssetOperationHandle gameCameraOperation;
    std::vector<AssetOperationHandle> resourceOperations;
    std::map<std::int32_t, std::unique_ptr<PelletPreloader>> pellets;
    std::map<std::string, std::shared_ptr<SnakeSkinLoader>> playerSkins;
    std::map<std::int32_t, std::unique_ptr<PowerUpCritterPreloader>> powerUpCritters;
    std::map<std::int32_t, std::unique_ptr<PowerUpPreloader>> powerUps;
    std::map<std::int32_t, std::shared_ptr<const ObjectTemplate>> deathEffects;
    SnakeSkinLoadQueue skinLoadingQueue;

private:
    void CollectDeathEffect(const SnakeSkinLoader& loader);
    void OnPlayerSkinReady(PlayerModel& playerModel, SnakeSkinLoader& loader);
    void DestroyParts();

    std::unique_ptr<GameModePreloaderBase> gameModePreloader_;
    std::shared_ptr<SnakeSkinLoader> defaultSkinLoader_;
    // Insertion order of the maps' entries, which readiness walks.
    std::vector<std::int32_t> pelletOrder_;
    std::vector<std::int32_t> critterOrder_;
    std::vector<std::int32_t> powerUpOrder_;
    std::vector<std::string> playerOrder_;
    std::map<SnakeSkinLoader*, engine::Subscription> playerReady_;
    engine::Subscription defaultReady_;
};

}  // namespace brenmoor
