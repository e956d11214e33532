/*
 * Starts the asset loads of a game mode while its preloader is being constructed and lists the
 * handles through operations(). The base constructor loads the snake sounds, the death coins and
 * an optional countdown; the mode's constructor then adds its own loads and calls Initialize()
 * last. The modes' operations() overrides extend the base's list, so a handle loaded in a
 * constructor must be added there too. The DeathMatch mode also owns a nested kill-coin preloader
 * and combines its state with its own.
 */
#include "presentation/preload/GameModePreloaders.h"

#include <stdexcept>
#include <string>

#include "presentation/assets/AssetTypes.h"

namespace brenmoor {

namespace {
const SnakeDescription& SnakeOf(const GameModeDescription& description) {
    if (description.snake == nullptr)
        throw std::invalid_argument("The game mode description " + std::to_string(description.id) + " names no snake");
    return *description.snake;
}
}  // namespace

GameModePreloaderBase::GameModePreloaderBase(const GameModeDescription& modeDescription)
    : description(modeDescription) {
    // The null check runs here, before the first load starts.
    const SnakeDescription& snake = SnakeOf(description);
    speedingSoundOperation = LoadReference(snake.speedingSoundReference, AssetType::AudioClip);
    slidingSoundOperation = LoadReference(snake.slideSoundReference, AssetType::AudioClip);
    deathCoinsOperation = LoadReference(snake.deathCoinsPrefabReference, AssetType::ObjectTemplate);
    // A countdownDuration of 0 starts no load and leaves the handle empty. operations() tests the
    // same condition, so it returns three handles then and four for a duration such as 3.
    if (HasCountdown())
        countdownOperation = LoadReference(description.countdownPrefabReference, AssetType::ObjectTemplate);
}

std::vector<AssetOperationHandle> GameModePreloaderBase::operations() const {
    std::vector<AssetOperationHandle> all{speedingSoundOperation, slidingSoundOperation, deathCoinsOperation};
    if (HasCountdown()) all.push_back(countdownOperation);
    return all;
}

EndlessModePreloader::EndlessModePreloader(const EndlessModeDescription& endless) : TypedGameModePreloader(endless) {
    leaderCrownOperation = LoadReference(endless.leaderCrownPrefabReference, AssetType::ObjectTemplate);
    leaderboardPanelOperation = LoadReference(endless.leaderboardPanelPrefabReference, AssetType::ObjectTemplate);
    // Comes last, once the handles are set. Inside this constructor virtual calls already reach
    // this class's operations(); from the base constructor they would not.
    Initialize();
}

std::vector<AssetOperationHandle> EndlessModePreloader::operations() const {
    std::vector<AssetOperationHandle> all = GameModePreloaderBase::operations();
    all.push_back(leaderCrownOperation);
    all.push_back(leaderboardPanelOperation);
    return all;
}

DeathMatchModePreloader::DeathMatchModePreloader(const DeathMatchModeDescription& deathMatch)
    : TypedGameModePreloader(deathMatch) {
    timeOperation = LoadReference(deathMatch.timePrefabReference, AssetType::ObjectTemplate);
    leaderboardPanelOperation = LoadReference(deathMatch.leaderboardPanelPrefabReference, AssetType::ObjectTemplate);
    if (deathMatch.killCoinDescription == nullptr)
        throw std::invalid_argument("The DeathMatch description " + std::to_string(deathMatch.id) +
                                    " names no kill coin");
    // Made before Initialize(), because the overrides below dereference it without a null check.
    killCoinPreloader_ = std::make_unique<KillCoinPreloader>(*deathMatch.killCoinDescription);
    // The kill coin can become ready after the mode's own assets, so its event tries the ready
    // step again. The handler unsubscribes first, which keeps it to one run.
    killCoinReady_ = killCoinPreloader_->ReadyEvent.Subscribe([this](BasePreloader*) {
        killCoinReady_.Unsubscribe();
        TrySetReady();
    });
    Initialize();
}

// Members are destroyed in reverse order of declaration, so the subscription goes before the
// kill-coin preloader whose event it listens to.
DeathMatchModePreloader::~DeathMatchModePreloader() = default;

// The nested kill-coin preloader is not represented in this list, which is why the loaded, ready
// and error checks and Destroy() each turn to it as well.
std::vector<AssetOperationHandle> DeathMatchModePreloader::operations() const {
    std::vector<AssetOperationHandle> all = GameModePreloaderBase::operations();
    all.push_back(timeOperation);
    all.push_back(leaderboardPanelOperation);
    return all;
}

bool DeathMatchModePreloader::IsLoadedCore() const {
    return BasePreloader::IsLoadedCore() && killCoinPreloader_->isLoaded();
}

bool DeathMatchModePreloader::IsReadyCore() const { return ready && killCoinPreloader_->isReady(); }

bool DeathMatchModePreloader::hasError() const { return BasePreloader::hasError() || killCoinPreloader_->hasError(); }

void DeathMatchModePreloader::Destroy() {
    BasePreloader::Destroy();
    killCoinPreloader_->Destroy();
}

DaruzIdezazModePreloader::DaruzIdezazModePreloader(const DaruzIdezazModeDescription& daruzIdezaz)
    : TypedGameModePreloader(daruzIdezaz) {
    groundLowQualityShaderOperation = LoadReference(daruzIdezaz.groundLowQualityShaderReference, AssetType::Shader);
    groundShaderOperation = LoadReference(daruzIdezaz.groundShaderReference, AssetType::Shader);
    minimapCameraPrefabOperation = LoadReference(daruzIdezaz.minimapCameraPrefabReference, AssetType::ObjectTemplate);
    playerCountPrefabOperation = LoadReference(daruzIdezaz.playerCountPrefabReference, AssetType::ObjectTemplate);
    winnerCrownPrefabOperation = LoadReference(daruzIdezaz.winnerCrownPrefabReference, AssetType::ObjectTemplate);
    Initialize();
}

std::vector<AssetOperationHandle> DaruzIdezazModePreloader::operations() const {
    std::vector<AssetOperationHandle> all = GameModePreloaderBase::operations();
    all.insert(all.end(), {groundLowQualityShaderOperation, groundShaderOperation, minimapCameraPrefabOperation,
                           playerCountPrefabOperation, winnerCrownPrefabOperation});
    return all;
}

const ShaderAsset* DaruzIdezazModePreloader::GetShader(GameQuality quality) const {
    return ResultOf<ShaderAsset>(quality == GameQuality::Low ? groundLowQualityShaderOperation : groundShaderOperation);
}

// Starts no loads of its own, so the base's operations() is already complete. Initialize() is
// still called here because the base constructor leaves it to the concrete mode.
TutorialGameModePreloader::TutorialGameModePreloader(const GameModeDescription& tutorial)
    : TypedGameModePreloader(tutorial) {
    Initialize();
}

}  // namespace brenmoor
