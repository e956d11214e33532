#pragma once
// The preloaders of each game mode's own assets: what every mode has (the snake's speeding
// and sliding sounds, shared by every skin loader, the death-coins effect and, with a
// countdown, the countdown menu), and each mode's HUD pieces.
#include <memory>
#include <vector>

#include "core/app/GameConstants.h"
#include "data/descriptions/GameModeDescription.h"
#include "presentation/preload/BasePreloader.h"
#include "presentation/preload/EntityPreloaders.h"

namespace brenmoor {

class ObjectTemplate;
struct ShaderAsset;

class GameModePreloaderBase : public BasePreloader {
public:
    std::vector<AssetOperationHandle> operations() const override;

    const GameModeDescription& description;
    AssetOperationHandle speedingSoundOperation;
    AssetOperationHandle slidingSoundOperation;
    AssetOperationHandle deathCoinsOperation;
    AssetOperationHandle countdownOperation;  // empty without a countdown

    const ObjectTemplate* countdown() const { return ResultOf<ObjectTemplate>(countdownOperation); }
    const ObjectTemplate* deathCoins() const { return ResultOf<ObjectTemplate>(deathCoinsOperation); }

protected:
    // Starts the base loads; the subclass initialises after its own.
    explicit GameModePreloaderBase(const GameModeDescription& modeDescription);
    bool HasCountdown() const { return description.countdownDuration > 0.0f; }
};

template <typename T>
class TypedGameModePreloader : public GameModePreloaderBase {
protected:
    explicit TypedGameModePreloader(const T& modeDescription)
        : GameModePreloaderBase(modeDescription), typedDescription(modeDescription) {}
    const T& typedDescription;
};

class EndlessModePreloader final : public TypedGameModePreloader<EndlessModeDescription> {
public:
    explicit EndlessModePreloader(const EndlessModeDescription& description);
    std::vector<AssetOperationHandle> operations() const override;
    // The crown template (the Endless rules put an instance on the longest snake).
    const ObjectTemplate* leaderCrown() const { return ResultOf<ObjectTemplate>(leaderCrownOperation); }
    const ObjectTemplate* leaderboardPanel() const { return ResultOf<ObjectTemplate>(leaderboardPanelOperation); }

    AssetOperationHandle leaderCrownOperation;
    AssetOperationHandle leaderboardPanelOperation;
};

class DeathMatchModePreloader final : public TypedGameModePreloader<DeathMatchModeDescription> {
public:
    explicit DeathMatchModePreloader(const DeathMatchModeDescription& description);
    ~DeathMatchModePreloader() override;
    std::vector<AssetOperationHandle> operations() const override;
    void Destroy() override;
    bool hasError() const override;

    const ObjectTemplate* timePrefab() const { return ResultOf<ObjectTemplate>(timeOperation); }
    const ObjectTemplate* leaderboardPanelPrefab() const { return ResultOf<ObjectTemplate>(leaderboardPanelOperation); }
    KillCoinPreloader* killCoinPreloader() const { return killCoinPreloader_.get(); }

    AssetOperationHandle timeOperation;
    AssetOperationHandle leaderboardPanelOperation;

protected:
    bool IsLoadedCore() const override;
    bool IsReadyCore() const override;

private:
    std::unique_ptr<KillCoinPreloader> killCoinPreloader_;
    engine::Subscription killCoinReady_;
};

class DaruzIdezazModePreloader final : public TypedGameModePreloader<DaruzIdezazModeDescription> {
public:
    explicit DaruzIdezazModePreloader(const DaruzIdezazModeDescription& description);
    std::vector<AssetOperationHandle> operations() const override;

    const ObjectTemplate* minimapCameraPrefab() const { return ResultOf<ObjectTemplate>(minimapCameraPrefabOperation); }
    const ObjectTemplate* playerCountPrefab() const { return ResultOf<ObjectTemplate>(playerCountPrefabOperation); }
    const ObjectTemplate* winnerCrownPrefab() const { return ResultOf<ObjectTemplate>(winnerCrownPrefabOperation); }
    // Low: the low-quality ground shader; Medium and High: the normal one.
    const ShaderAsset* GetShader(GameQuality quality) const;

    AssetOperationHandle groundLowQualityShaderOperation;
    AssetOperationHandle groundShaderOperation;
    AssetOperationHandle minimapCameraPrefabOperation;
    AssetOperationHandle playerCountPrefabOperation;
    AssetOperationHandle winnerCrownPrefabOperation;
};

// The gameplay tutorial's mode: the base loads only.
class TutorialGameModePreloader final : public TypedGameModePreloader<GameModeDescription> {
public:
    explicit TutorialGameModePreloader(const GameModeDescription& description);
};

}  // namespace brenmoor
