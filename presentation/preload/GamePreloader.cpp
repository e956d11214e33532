/*
 * Builds the preloaders of one match, tracks their state and looks up what they loaded. The
 * constructor makes the mode preloader first, then the pellets, critters and power-ups, then the
 * default skin loader, which takes the mode's sound handles. Player skins join later through
 * AddPlayerSkin(); once ready, a loader is handed to its player and its death effect is copied
 * into deathEffects. operations() covers only the match's own handles, so the ready, loaded and
 * error checks also ask the parts.
 */
#include "presentation/preload/GamePreloader.h"

#include <stdexcept>

#include "core/utils/RandomUtils.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/PlayerSkinDatabase.h"
#include "simulation/models/PlayerModel.h"

namespace brenmoor {

namespace {
// Fills the map and its order vector together, so an id in the vector has a map entry. The value
// is built before the call, so for a duplicate id the new preloader exists briefly and is
// destroyed by the throw.
template <typename Map>
void AddUnique(Map& map, std::vector<std::int32_t>& order, std::int32_t id, typename Map::mapped_type value,
               const char* what) {
    if (map.count(id) != 0)
        throw std::invalid_argument(std::string("The game mode lists the ") + what + " " + std::to_string(id) +
                                    " twice");
    map.emplace(id, std::move(value));
    order.push_back(id);
}
}  // namespace

GamePreloader::GamePreloader(const GameDescription& description, const GameModeDescription& mode,
                             const std::vector<std::string>& resourceIdentifiers, StopwatchFactory stopwatches)
    : skinLoadingQueue(std::move(stopwatches)) {
    // The destructor does not run for an object whose constructor throws, so the catch block takes
    // down the parts made so far before passing the exception on.
    try {
        gameControllerOperation = LoadReference(description.gameControllerPrefabReference, AssetType::ObjectTemplate);
        gameCameraOperation = LoadReference(description.gameCameraPrefabReference, AssetType::ObjectTemplate);
        for (const std::string& resource : resourceIdentifiers)
            resourceOperations.push_back(LoadReference(resource, AssetType::Untyped));

        std::unique_ptr<IPreloader> modePreloader = mode.CreatePreloader();
        // If the cast fails, modePreloader still owns the object and frees it on the throw. If it
        // succeeds, both pointers own it until release(), so nothing that can throw may come in
        // between.
        gameModePreloader_.reset(dynamic_cast<GameModePreloaderBase*>(modePreloader.get()));
        if (gameModePreloader_ == nullptr)
            throw std::invalid_argument("The game mode " + std::to_string(mode.id) + " makes no mode preloader");
        modePreloader.release();

        for (const PelletDescription* pellet : mode.GetPellets()) {
            if (pellet == nullptr) continue;
            AddUnique(pellets, pelletOrder_, pellet->id, std::make_unique<PelletPreloader>(*pellet), "pellet");
        }
        for (const PowerUpCritterDescription* critter : mode.powerUpCritters) {
            if (critter == nullptr) continue;
            AddUnique(powerUpCritters, critterOrder_, critter->id, std::make_unique<PowerUpCritterPreloader>(*critter),
                      "critter");
            const PowerUpDescription* powerUp = critter->powerUpDescription;
            if (powerUp == nullptr) continue;
            // Checked before CreatePreloader(), so no second preloader is made for a duplicate. If
            // critters 1 and 2 both carry power-up 7, critter 1 adds 7, critter 2 is added, then 7
            // is found and the constructor throws.
            if (powerUps.count(powerUp->id) != 0)
                throw std::invalid_argument("The game mode lists the power-up " + std::to_string(powerUp->id) +
                                            " twice");
            std::unique_ptr<IPreloader> made = powerUp->CreatePreloader();
            std::unique_ptr<PowerUpPreloader> typed(dynamic_cast<PowerUpPreloader*>(made.get()));
            if (typed == nullptr)
                throw std::invalid_argument("The power-up " + std::to_string(powerUp->id) + " makes no preloader");
            made.release();
            AddUnique(powerUps, powerUpOrder_, powerUp->id, std::move(typed), "power-up");
        }

        const PlayerSkinDescription* placeholder = PlayerSkinDatabase::GetNotAvailablePlayerSkinDescription();
        if (placeholder == nullptr)
            throw std::invalid_argument("There is no placeholder player skin description (" +
                                        std::to_string(PlayerSkinDatabase::NOT_AVAILABLE_PLAYER_SKIN_ID) + ")");
        defaultSkinLoader_ = std::make_shared<SnakeSkinLoader>(*placeholder, gameModePreloader_->speedingSoundOperation,
                                                               gameModePreloader_->slidingSoundOperation);
        // Subscribed before the loader is queued, so a ready event raised from then on is not
        // missed.
        defaultReady_ = defaultSkinLoader_->ReadyEvent.Subscribe(
            [this](BasePreloader*) { CollectDeathEffect(*defaultSkinLoader_); });
        skinLoadingQueue.Enqueue(defaultSkinLoader_);
    } catch (...) {
        DestroyParts();
        throw;
    }
    Initialize();
}

GamePreloader::~GamePreloader() {
    // Called here while the maps and the queue still exist; they are gone when the base destructor
    // runs.
    if (!isDestroyed) Destroy();
}

std::vector<AssetOperationHandle> GamePreloader::operations() const {
    std::vector<AssetOperationHandle> all{gameCameraOperation, gameControllerOperation};
    all.insert(all.end(), resourceOperations.begin(), resourceOperations.end());
    return all;
}

// The ready flag speaks for the own handles only, so the parts are asked in turn and the first one
// not ready ends the check. Adding a player whose skin is still loading therefore turns a ready
// match back to not ready.
bool GamePreloader::isReady() const {
    if (!ready) return false;
    if (!gameModePreloader_->isReady()) return false;
    for (std::int32_t id : pelletOrder_)
        if (!pellets.at(id)->isReady()) return false;
    for (std::int32_t id : critterOrder_)
        if (!powerUpCritters.at(id)->isReady()) return false;
    for (std::int32_t id : powerUpOrder_)
        if (!powerUps.at(id)->isReady()) return false;
    if (!defaultSkinLoader_->isReady()) return false;
    for (const auto& [userId, loader] : playerSkins)
        if (!loader->isReady()) return false;
    return true;
}

bool GamePreloader::isLoaded() const {
    if (!BasePreloader::isLoaded()) return false;
    if (!gameModePreloader_->isLoaded()) return false;
    for (std::int32_t id : pelletOrder_)
        if (!pellets.at(id)->isLoaded()) return false;
    for (std::int32_t id : critterOrder_)
        if (!powerUpCritters.at(id)->isLoaded()) return false;
    for (std::int32_t id : powerUpOrder_)
        if (!powerUps.at(id)->isLoaded()) return false;
    if (!defaultSkinLoader_->isLoaded()) return false;
    for (const auto& [userId, loader] : playerSkins)
        if (!loader->isLoaded()) return false;
    return true;
}

bool GamePreloader::hasError() const {
    if (BasePreloader::hasError()) return true;
    if (gameModePreloader_ && gameModePreloader_->hasError()) return true;
    for (const auto& [id, preloader] : pellets)
        if (preloader->hasError()) return true;
    for (const auto& [id, preloader] : powerUpCritters)
        if (preloader->hasError()) return true;
    for (const auto& [id, preloader] : powerUps)
        if (preloader->hasError()) return true;
    if (defaultSkinLoader_ && defaultSkinLoader_->hasError()) return true;
    for (const auto& [userId, loader] : playerSkins)
        if (loader->hasError()) return true;
    return false;
}

std::vector<const ObjectTemplate*> GamePreloader::GetPellets(const PelletDescription& pelletDescription) const {
    return GetPelletLoader(pelletDescription)->prefabs();
}

PelletPreloader* GamePreloader::GetPelletLoader(const PelletDescription& pelletDescription) const {
    return pellets.at(pelletDescription.id).get();
}

PowerUpCritterPreloader* GamePreloader::GetPowerUpCritter(const PowerUpCritterDescription& critterDescription) const {
    return powerUpCritters.at(critterDescription.id).get();
}

PowerUpPreloader* GamePreloader::GetPowerUp(const PowerUpDescription& powerUpDescription) const {
    return powerUps.at(powerUpDescription.id).get();
}

// A skin that is still loading or already destroyed is passed over for the default loader, which
// is returned without a readiness check.
SnakeSkinLoader* GamePreloader::GetPlayerSkin(const PlayerModel& playerModel) const {
    auto it = playerSkins.find(playerModel.userId);
    if (it != playerSkins.end() && it->second->isReady() && !it->second->isDestroyed) return it->second.get();
    return defaultSkinLoader_.get();
}

SnakeSkinLoader* GamePreloader::GetRandomPlayerSkin() const {
    std::vector<SnakeSkinLoader*> candidates;
    for (const std::string& userId : playerOrder_) {
        auto it = playerSkins.find(userId);
        if (it != playerSkins.end() && it->second->isReady() && !it->second->isDestroyed)
            candidates.push_back(it->second.get());
    }
    return RandomUtils::PickRandom(candidates);
}

SnakeSkinLoader* GamePreloader::AddPlayerSkin(PlayerModel& playerModel) {
    auto loader = std::make_shared<SnakeSkinLoader>(playerModel.playerSkin, gameModePreloader_->speedingSoundOperation,
                                                    gameModePreloader_->slidingSoundOperation);
    SnakeSkinLoader* const made = loader.get();
    // Finds either the player's entry or the place for a new one, so emplace_hint needs no second
    // search.
    auto it = playerSkins.lower_bound(playerModel.userId);
    if (it != playerSkins.end() && it->first == playerModel.userId) {
        // The old loader's subscription goes first, so a late ready event cannot hand the player a
        // replaced skin. The player keeps the same place in playerOrder_.
        playerReady_.erase(it->second.get());
        it->second->Destroy();
        it->second = loader;
    } else {
        playerSkins.emplace_hint(it, playerModel.userId, loader);
        playerOrder_.push_back(playerModel.userId);
    }
    // A loader that is ready straight after construction is handed over at once and never queued.
    if (made->isReady()) {
        OnPlayerSkinReady(playerModel, *made);
    } else {
        // The handler keeps this raw pointer, so the PlayerModel must stay at its address until
        // the event fires or the subscription is erased.
        PlayerModel* player = &playerModel;
        // The event names its loader, so the handler holds no copy of it.
        playerReady_[made] = made->ReadyEvent.Subscribe([this, player](BasePreloader* ready) {
            auto* key = static_cast<SnakeSkinLoader*>(ready);
            playerReady_.erase(key);  // one-shot
            OnPlayerSkinReady(*player, *key);
        });
        skinLoadingQueue.Enqueue(std::move(loader));
    }
    return made;
}

void GamePreloader::OnPlayerSkinReady(PlayerModel& playerModel, SnakeSkinLoader& loader) {
    playerModel.snakeSkinLoader = &loader;
    CollectDeathEffect(loader);
}

// The first loader with a given effect id decides the entry; later ones with that id change
// nothing. Loaders without an effect share the NoId key, and one without a template stores null,
// which also counts as present.
void GamePreloader::CollectDeathEffect(const SnakeSkinLoader& loader) {
    const SnakeDeathEffectDescription* effect = loader.deathEffectDescription();
    const std::int32_t id = effect != nullptr ? effect->id : Description::NoId;
    if (deathEffects.count(id) == 0)
        deathEffects.emplace(
            id, loader.deathEffect != nullptr ? std::make_shared<const ObjectTemplate>(*loader.deathEffect) : nullptr);
}

void GamePreloader::RemovePlayerSkin(PlayerModel& playerModel) {
    SnakeSkinLoader* loader = playerModel.snakeSkinLoader;
    if (loader == nullptr) return;
    std::shared_ptr<SnakeSkinLoader> held;
    auto it = playerSkins.find(playerModel.userId);
    if (it != playerSkins.end()) {
        // Keeps the mapped loader alive after its entry is erased, since the calls below still use
        // it.
        held = std::move(it->second);
        playerSkins.erase(it);
        std::erase(playerOrder_, playerModel.userId);
    }
    playerReady_.erase(loader);
    if (held && held.get() != loader) {
        // A replacement still loading for the player: it must not hand itself to a removed player.
        playerReady_.erase(held.get());
        held->Destroy();
    }
    // The default loader stands in for players without a ready skin of their own, so removing one
    // player must not destroy it.
    if (!loader->isDefault) loader->Destroy();
    playerModel.snakeSkinLoader = nullptr;
}

std::shared_ptr<const ObjectTemplate> GamePreloader::GetDeathEffect(
    const SnakeDeathEffectDescription* deathEffectDescription) const {
    if (deathEffectDescription == nullptr) return nullptr;
    auto it = deathEffects.find(deathEffectDescription->id);
    return it == deathEffects.end() ? nullptr : it->second;
}

void GamePreloader::Destroy() {
    // Read before the base call, so DestroyParts() runs only for the call that finds the preloader
    // not yet destroyed.
    const bool first = !isDestroyed;
    BasePreloader::Destroy();
    if (first) DestroyParts();
}

// Also runs from the constructor's catch block, when the mode preloader and the default loader may
// still be null. The order vectors name only ids already in their maps, so at() finds them after a
// partial construction too.
void GamePreloader::DestroyParts() {
    if (defaultSkinLoader_) defaultSkinLoader_->Destroy();
    if (gameModePreloader_) gameModePreloader_->Destroy();
    for (std::int32_t id : critterOrder_) powerUpCritters.at(id)->Destroy();
    for (std::int32_t id : powerUpOrder_) powerUps.at(id)->Destroy();
    for (auto& [userId, loader] : playerSkins) loader->Destroy();
    for (std::int32_t id : pelletOrder_) pellets.at(id)->Destroy();
    skinLoadingQueue.Destroy();
    playerReady_.clear();
}

}  // namespace brenmoor
