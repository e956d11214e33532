/*
 * Turns the server's add and remove records into player models that live as long as the manager,
 * found by user id or by player id. An added human's id waits in a batch and goes to the user
 * service; the profiles that come back pass through the description loader, whose notice updates
 * the model and starts the skin, and PlayerUpdatedEvent follows once that is ready. Removal marks
 * a model inactive but keeps it in both tables, so a returning user gets the same model back.
 * After Destroy, messages and late profile answers are ignored.
 */
#include "match/PlayerManager.h"

#include "backend/services/IUserService.h"
#include "core/app/CoroutineManager.h"
#include "data/descriptions/LevelDescription.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/nodes/SocialNode.h"
#include "engine/Log.h"
#include "match/CustomPlayerManager.h"
#include "match/DescriptionLoader.h"
#include "match/Game.h"
#include "match/IPlayerSkins.h"
#include "net/realtime/IGameClient.h"
#include "simulation/models/PlayerModel.h"

namespace brenmoor {

PlayerManager::PlayerManager(Game* game, IGameClient& client, BrenmoorLocalUser* localUser, IUserService* userService,
                             DescriptionLoader* descriptionLoader, const CustomLevelDescription* customLevelDescription,
                             IPlayerSkins* gamePreloader)
    : game_(game),
      client_(client),
      userService_(userService),
      descriptionLoader_(descriptionLoader),
      gamePreloader_(gamePreloader) {
    // The scripted players of custom levels and the bots' profiles come from their own manager.
    customPlayerManager_ = std::make_unique<CustomPlayerManager>(this, descriptionLoader, customLevelDescription);
    batchUserIds = true;
    if (descriptionLoader_ != nullptr) {
        descriptionsLoaded_ = descriptionLoader_->DescriptionsLoadedEvent.Subscribe(
            [this](SocialNode* node) { OnDescriptionsLoaded(node); });
    }
    localNode_ = localUser != nullptr ? localUser->GetSocialUserNode() : nullptr;
    // With no local user, or one without a node, an empty node takes its place, because the custom
    // settings and the local model both need one.
    if (!localNode_) localNode_ = std::make_unique<SocialNode>();
    customPlayerManager_->ApplyCustomLocalPlayerSettings(*localNode_);
    const std::int32_t connectionId = client_.connectionId();
    // A negative connection id becomes player id 0 for now; AddPlayer writes the server's id into
    // the model later.
    localPlayer_ = Own(std::make_unique<PlayerModel>(static_cast<std::uint8_t>(connectionId < 0 ? 0 : connectionId),
                                                     *localNode_, false));
    // Inactive and in neither table until the server's add record arrives, so lookups by id do not
    // find it before then.
    localPlayer_->active = false;
    if (gamePreloader_ != nullptr) gamePreloader_->AddPlayerSkin(*localPlayer_, nullptr);
    listener_ = Callback<IncomingGameStateMessage&>::Bind(this, &PlayerManager::OnMessage);
    client_.PrioritizedMessageEvent().AddEventListener(listener_, PRIORITY);
}

PlayerManager::~PlayerManager() { Destroy(); }

// Each model is held by its own pointer, so the raw pointers in the tables and at the listeners
// stay valid when the vector grows.
PlayerModel* PlayerManager::Own(std::unique_ptr<PlayerModel> player) {
    models_.push_back(std::move(player));
    return models_.back().get();
}

// Replaces the controller watched so far; null just stops watching. The ready handler unsubscribes
// itself, so the loader's limit of 10 ms per frame is set once per controller.
void PlayerManager::SetGameController(IGameControllerReady* controller) {
    controllerReady_.Unsubscribe();
    gameController_ = controller;
    if (controller == nullptr) return;
    controllerReady_ = controller->ReadyEvent().Subscribe([this] {
        controllerReady_.Unsubscribe();
        if (descriptionLoader_ != nullptr) descriptionLoader_->loadingMaxMillisecondsPerFrame = 10.0f;
    });
}

bool PlayerManager::IsLoadingDescriptions() const {
    return descriptionLoader_ != nullptr && descriptionLoader_->IsLoadingDescriptions();
}

PlayerModel* PlayerManager::GetPlayerByPlayerId(int playerId) const {
    if (playerId < 0 || playerId >= MAX_PLAYER_ID_COUNT) return nullptr;
    // Holds the latest player given this id, which may be one already removed: RemovePlayer leaves
    // the slot as it is. Check active where that matters.
    return latestPlayers_[static_cast<std::size_t>(playerId)];
}

PlayerModel* PlayerManager::GetPlayerByUserId(const std::string& userId) const {
    auto found = players_.find(userId);
    return found == players_.end() ? nullptr : found->second;
}

// In no particular order, since the map is unordered.
std::vector<PlayerModel*> PlayerManager::GetActivePlayers() const {
    std::vector<PlayerModel*> active;
    for (const auto& [id, player] : players_)
        if (player->active) active.push_back(player);
    return active;
}

int PlayerManager::GetActivePlayerCount() const {
    int count = 0;
    for (const auto& [id, player] : players_)
        if (player->active) ++count;
    return count;
}

bool PlayerManager::IsBot(const std::string& userId) const {
    const PlayerModel* player = GetPlayerByUserId(userId);
    return player != nullptr && player->isBot;
}

// Drops the skins of players who left; their models stay, so lookups still work afterwards.
void PlayerManager::FreeResources() {
    if (gamePreloader_ == nullptr) return;
    for (const auto& [id, player] : players_)
        if (!player->active) gamePreloader_->RemovePlayerSkin(*player);
}

void PlayerManager::OnMessage(IncomingGameStateMessage& message) {
    if (destroyed_) return;
    // Removals go before additions. If a human leaves and rejoins within one message, the count
    // goes 1, 0, 1; with the newer addition registered first, the older removal would be dropped
    // as outdated and the count would end at 2.
    client_.ProcessMessages<RemovePlayerReliableMessage>(
        message, [this](const RemovePlayerReliableMessage& record) { RemovePlayer(record); });
    client_.ProcessMessages<AddPlayerReliableMessage>(
        message, [this](const AddPlayerReliableMessage& record) { AddPlayer(record); });
}

bool PlayerManager::RegisterLifecycle(const engine::FixedString64Bytes& userId, std::uint16_t rawSequence,
                                      LifecycleEventType type) {
    // Starts false, so an event the collection does not report as the user's latest is ignored by
    // both callers.
    bool isLast = false;
    playerLifecycleEventCollection_.TryRegisterEvent(userId.ToString(), client_.GetSequence(rawSequence),
                                                     LifecycleEvent{type}, isLast);
    return isLast;
}

void PlayerManager::AddPlayer(const AddPlayerReliableMessage& message) {
    // The id indexes a table of 100 slots: 99 is the last one accepted. Checked before the event
    // is registered, so a refused record leaves no trace in the user's history.
    if (message.playerId >= MAX_PLAYER_ID_COUNT) {
        engine::Log::Warning("[PlayerManager] player id " + std::to_string(message.playerId) + " is out of range",
                             "match");
        return;
    }
    if (!RegisterLifecycle(message.userId, message.rawSequence, LifecycleEventType::Creation)) return;
    const std::string userId = message.userId.ToString();
    const bool isBot = message._isBot != 0;
    PlayerModel* player = nullptr;
    // The local player is recognised by connection id, not user id, and keeps the model made in
    // the constructor, which others may already point to.
    if (message.playerId == client_.connectionId()) {
        player = localPlayer_;
        player->playerId = message.playerId;
    } else if (PlayerModel* known = GetPlayerByUserId(userId)) {
        player = known;
        player->playerId = message.playerId;
    } else {
        player = Own(std::make_unique<PlayerModel>(message.playerId, message.userId, userId, isBot));
    }
    player->active = true;
    PlayerModel*& slot = latestPlayers_[message.playerId];
    // When id 7 passes from one player to another, the former holder's skin is let go here. The
    // same player coming back to the slot keeps theirs.
    if (slot != nullptr && slot != player && gamePreloader_ != nullptr) gamePreloader_->RemovePlayerSkin(*slot);
    slot = player;
    // A returning user's entry is already there and stays unchanged.
    players_.try_emplace(player->userId, player);
    // Bots have no profile to ask for, and the local player's came with the local user. An id
    // added while a batch is waiting joins it.
    if (player != localPlayer_ && !player->isBot) {
        userIdsToRequest_.insert(player->userId);
        if (!isBatchRunning()) batchCoroutine_ = CoroutineManager::StartCoroutine(BatchRoutine());
    }
    if (!player->isBot) ++activeHumanPlayers_;
    // A bot's profile is made from the match's id, as every client and the server make it:
    // known by now, from the join.
    if (player->isBot && game_ != nullptr && !game_->matchStartData.matchId.empty())
        customPlayerManager_->matchId = game_->matchStartData.matchId;
    // Raised last, so listeners find the player active and in both tables.
    PlayerAddedEvent.Invoke(player);
}

void PlayerManager::RemovePlayer(const RemovePlayerReliableMessage& message) {
    // Registered even for a user not known here, so an older creation arriving later is recognised
    // as outdated.
    if (!RegisterLifecycle(message.userId, message.rawSequence, LifecycleEventType::Destruction)) return;
    PlayerModel* player = GetPlayerByUserId(message.userId.ToString());
    if (player == nullptr) return;
    player->active = false;
    if (!player->isBot) --activeHumanPlayers_;
    PlayerRemovedEvent.Invoke(player);
}

engine::Routine PlayerManager::BatchRoutine() {
    // Humans added at 0, 1 and 2.5 seconds share the request sent at 3; one added at 4 starts a
    // new batch, sent at 7.
    co_await engine::WaitRealSeconds{BATCH_TIME};
    RequestSocials();
}

void PlayerManager::RequestSocials() {
    std::vector<std::string> userIds(userIdsToRequest_.begin(), userIdsToRequest_.end());
    userIdsToRequest_.clear();
    if (userIds.empty() || userService_ == nullptr) return;
    // The answer may come after the manager is gone, so the weak pointer is tested before any
    // member, destroyed_ included, is read.
    std::weak_ptr<bool> alive = alive_;
    userService_->GetSocials(userIds, [this, alive](SocialsResultNode& result) {
        if (alive.expired() || destroyed_) return;
        if (result.HasError()) {
            engine::Log::Warning("[PlayerManager] GetSocials failed: " + *result.error, "match");
            return;
        }
        if (!result.socials) return;
        std::vector<SocialNode*> nodes;
        for (auto& node : *result.socials) {
            if (!node) continue;
            // Kept here for the manager's lifetime, because the loader gets plain pointers and
            // hands them back in its loaded notice.
            socialNodes_.push_back(std::move(node));
            nodes.push_back(socialNodes_.back().get());
        }
        if (descriptionLoader_ != nullptr) descriptionLoader_->PreloadDescriptions(nodes);
    });
}

void PlayerManager::OnDescriptionsLoaded(SocialNode* node) {
    if (node == nullptr || !node->userId) return;
    PlayerModel* player = GetPlayerByUserId(*node->userId);
    if (player == nullptr) return;
    player->Update(*node);
    if (gamePreloader_ == nullptr) {
        PlayerUpdatedEvent.Invoke(player);
        return;
    }
    // The skin may be ready at once; the event is then raised here, after the load started.
    PlayerModel* const outerAdding = addingSkin_;
    const bool outerReady = readyWhileAdding_;
    addingSkin_ = player;
    readyWhileAdding_ = false;
    engine::Subscription subscription = gamePreloader_->AddPlayerSkin(*player, [this, player] {
        // True while AddPlayerSkin is still running: the call is just noted, and the event is
        // raised below, once the saved state is back in place.
        if (addingSkin_ == player) {
            readyWhileAdding_ = true;
            return;
        }
        PlayerUpdatedEvent.Invoke(player);
    });
    const bool readyAtOnce = readyWhileAdding_;
    addingSkin_ = outerAdding;
    readyWhileAdding_ = outerReady;
    if (readyAtOnce) {
        // Nothing is left to wait for, so a subscription from an earlier profile is dropped too.
        skinReady_.erase(player);
        PlayerUpdatedEvent.Invoke(player);
        return;
    }
    // Replaces the subscription of an earlier load for the same player.
    skinReady_[player] = std::move(subscription);
}

// May run before the destructor, which calls it again; the flag makes the second call do nothing.
// The models remain until the manager itself is destroyed.
void PlayerManager::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    CoroutineManager::StopCoroutineAndSetToNull(batchCoroutine_);
    descriptionsLoaded_.Unsubscribe();
    if (customPlayerManager_) customPlayerManager_->Destroy();
    controllerReady_.Unsubscribe();
    skinReady_.clear();
    client_.PrioritizedMessageEvent().RemoveEventListener(listener_);
}

}  // namespace brenmoor
