#pragma once
// The offerwall: players earn gems by completing offers inside the offerwall SDK. The game
// connects the SDK, gives it the player's id, preloads and shows one placement from the shop
// entry, and grants the gems when the backend confirms an offer over the messenger; each
// confirmation counts once per message and once per transaction, and its reward menu waits
// for the main menu.
#include <memory>
#include <string>
#include <vector>

#include "core/app/IGameAction.h"
#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "net/protocol/Callback.h"
#include "net/protocol/SimpleEntitiesGameplayEventCollection.h"
#include "services/offerwall/OfferwallSdk.h"

namespace brenmoor {

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class BrenmoorLocalUser;
class IGameActionQueue;
class IMessenger;
class TapJoyRewardMessagePayload;
class TapJoyTransactionItem;
struct AddMessengerMessageReliableMessage;

class TapJoyRewardGameAction final : public IGameAction {
public:
    explicit TapJoyRewardGameAction(int32_t gemsRewardAmount) : gemsRewardAmount(gemsRewardAmount) {}
    void Start() override;
    int32_t gemsRewardAmount;

private:
    engine::Subscription menuDestroyed_;
};

class TapJoyManager {
public:
    static constexpr const char* OFFERWALL_PLACEMENT_NAME = "OfferwallShopPROD";
    // The earned gems.
    static constexpr int32_t EARNED_GEMS_ID = 10030;

    TapJoyManager(IMainController& mainController, IGameActionQueue* gameActionQueue, IMessenger* messenger,
                  OfferwallSdk* sdk = &OfferwallSdk::Shared());
    ~TapJoyManager();
    TapJoyManager(const TapJoyManager&) = delete;
    TapJoyManager& operator=(const TapJoyManager&) = delete;

    engine::Event<bool> ContentReadyEvent;
    bool isContentReady() const;
    void TryShowOfferwall();
    void Destroy();

    // The deployment's SDK key (the environment's BRENMOOR_OFFERWALL_SDK_KEY), empty when unset
    // or not 60 letters, digits, hyphens and underscores.
    static std::string SdkKey();

    BrenmoorLocalUser* localUser() const { return user_; }
    TapJoyTransactionItem* transactionItem() const { return transactionItem_; }
    bool userIdIsSet() const { return userIdIsSet_; }
    std::size_t pendingRewardCount() const { return pendingRewardGameActions_.size(); }

private:
    void OnUserReady(BrenmoorLocalUser* user);
    void TryConnect();
    void RemoveConnectHandlers();
    void TrySetUserId();
    void RemoveUserIdHandlers();
    void TryPreloadPlacement();
    void PreloadPlacement();
    void OnContentReady(const std::string& placementName);
    void OnContentDismissed(const std::string& placementName);
    void TryHandleTapJoyRewardMessage(const AddMessengerMessageReliableMessage& message, int sequence,
                                      const TapJoyRewardMessagePayload& payload);
    void TryEnqueueGameAction(int32_t gems);
    void OnSceneLoaded(const std::string& sceneName);
    OfferwallSdk::Placement& offerwallPlacement();

    IMainController* mainController_;
    IGameActionQueue* gameActionQueue_;
    IMessenger* messenger_;
    OfferwallSdk* sdk_;
    SimpleEntitiesGameplayEventCollection<std::string> messageSequences_;
    CrossConnectionEventCollection<std::string> messengerEventCollection_{messageSequences_};
    std::vector<std::shared_ptr<TapJoyRewardGameAction>> pendingRewardGameActions_;
    BrenmoorLocalUser* user_ = nullptr;
    TapJoyTransactionItem* transactionItem_ = nullptr;
    bool userIdIsSet_ = false;
    OfferwallSdk::Placement* offerwallPlacement_ = nullptr;

    engine::Subscription userReady_, sceneLoaded_, contentReady_, contentDismissed_;
    engine::Subscription connectSuccess_, connectFailure_, userIdSuccess_, userIdFailure_;
    Callback<const AddMessengerMessageReliableMessage&, int, const TapJoyRewardMessagePayload&> rewardListener_;
    engine::HandlerId reconnectingId_ = 0;
    bool listening_ = false;

    ManagerJournal::Entry journal_{"TapJoyManager"};
};

class OfferwallRewardMenu : public engine::Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Offerwall/OfferwallRewardMenu";
    // Over the top menu, which stays shown.
    static OfferwallRewardMenu* Create(int32_t gems);
    engine::Text* gemsText = nullptr;
};

// The shop's offerwall entry: shows its loading layout until the offerwall has content.
class TapJoyEntry : public engine::Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Offerwall/TapJoyEntry";
    // The manager of the run; none when the feature is off.
    static inline TapJoyManager* (*managerSource)() = nullptr;

    engine::GameObject* loadingLayout = nullptr;
    TapJoyManager* tapJoyManager = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Refresh(bool ready);
    void OnTap();

private:
    engine::Subscription contentReady_;
};

// The reward menu and the shop entry.
void RegisterOfferwallTemplates();

}  // namespace brenmoor
