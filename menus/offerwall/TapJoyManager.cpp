/*
 * Runs the offerwall from connection to reward. Connecting the SDK and setting the player's id
 * finish in either order, and each success leads to TryPreloadPlacement, which requests content
 * only when both are done. ContentReadyEvent then tells the shop entry whether to show its loading
 * layout, and a tap on the entry shows the content or retries what is missing. Rewards come
 * separately, through the messenger: the handler filters repeats, then queues the reward menu,
 * grants the gems and sends analytics. Menu actions that cannot be queued yet wait in a list until
 * the main menu scene loads.
 */
#include "menus/offerwall/TapJoyManager.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "core/app/GameConstants.h"
#include "core/app/IGameActionQueue.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/Rewards.h"
#include "data/items/VideoAdItems.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "net/protocol/MessengerPayloads.h"
#include "net/realtime/IMessenger.h"
#include "services/analytics/AnalyticsSuite.h"
#include "services/analytics/DeltaDnaAnalyticsEvent.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

// ---------------------------------------------------------------- reward action and menu

void TapJoyRewardGameAction::Start() {
    // The menu is made when the action starts, not when the reward arrives, so a queued action
    // costs nothing on screen until its turn.
    OfferwallRewardMenu* menu = OfferwallRewardMenu::Create(gemsRewardAmount);
    MenuBase* base = menu != nullptr ? menu->gameObject().GetComponent<MenuBase>() : nullptr;
    if (base == nullptr) {
        // Without a menu no DestroyEvent would ever come, so the action ends at once instead of
        // staying open.
        EndEvent.Invoke(this);
        return;
    }
    // The action lasts as long as the menu does. The subscription is dropped before EndEvent, so
    // the end is reported once.
    menuDestroyed_ = base->DestroyEvent.Subscribe([this](MenuBase*) {
        menuDestroyed_.Unsubscribe();
        EndEvent.Invoke(this);
    });
}

// Returns null when the menu could not be made, which Start handles. The amount is written only if
// the template supplied a text for it.
OfferwallRewardMenu* OfferwallRewardMenu::Create(int32_t gems) {
    auto* menu = MenuBase::Create<OfferwallRewardMenu>(PREFAB_PATH, MenuBase::topMenu(), false);
    if (menu != nullptr && menu->gemsText != nullptr) menu->gemsText->text = std::to_string(gems);
    return menu;
}

// ---------------------------------------------------------------- manager

std::string TapJoyManager::SdkKey() {
    const char* value = std::getenv("BRENMOOR_OFFERWALL_SDK_KEY");
    if (value == nullptr) return std::string();
    std::string key(value);
    // The lambda takes an unsigned char because std::isalnum is undefined for negative values,
    // which a plain char can hold. A key of 59 characters, or one with a space in it, is returned
    // as an empty string.
    const bool wellFormed = key.size() == 60 && std::all_of(key.begin(), key.end(), [](unsigned char c) {
                                return std::isalnum(c) != 0 || c == '-' || c == '_';
                            });
    return wellFormed ? key : std::string();
}

TapJoyManager::TapJoyManager(IMainController& mainController, IGameActionQueue* gameActionQueue, IMessenger* messenger,
                             OfferwallSdk* sdk)
    : mainController_(&mainController), gameActionQueue_(gameActionQueue), messenger_(messenger), sdk_(sdk) {
    userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { OnUserReady(user); });
    if (messenger_ != nullptr) {
        // The bound listener is kept in a member because Destroy has to pass the same one to
        // remove it.
        rewardListener_ = decltype(rewardListener_)::Bind(this, &TapJoyManager::TryHandleTapJoyRewardMessage);
        messenger_->GetPayloadReceivedEvent().AddEventListener<TapJoyRewardMessagePayload>(rewardListener_);
        // Each reconnect moves the collection to a new generation; TryRegisterEvent judges the
        // sequence numbers of later messages with it.
        reconnectingId_ = messenger_->AddReconnectingListener([this] { messengerEventCollection_.IncreaseGeneration(); });
        listening_ = true;
    }
    // Pending reward menus are released only by this subscription, so without a running engine
    // they stay in the list.
    if (engine::Engine::HasCurrent())
        sceneLoaded_ = engine::SceneManager::Get().SceneLoadedEvent.Subscribe(
            [this](engine::Scene& scene, engine::LoadSceneMode) { OnSceneLoaded(scene.name()); });
    // The messenger listener is already in place here, so rewards are still handled when there is
    // no SDK.
    if (sdk_ == nullptr) return;
    // Subscribed before connecting, so that no content notice can come ahead of its listener.
    contentReady_ = sdk_->ContentReady.Subscribe([this](const std::string& name) { OnContentReady(name); });
    sdk_->SetDebugEnabled(false);
    TryConnect();
}

TapJoyManager::~TapJoyManager() { Destroy(); }

// The placement is looked up on first use and kept. sdk_ is not checked here, so callers must know
// it is set.
OfferwallSdk::Placement& TapJoyManager::offerwallPlacement() {
    if (offerwallPlacement_ == nullptr) offerwallPlacement_ = &sdk_->GetPlacement(OFFERWALL_PLACEMENT_NAME);
    return *offerwallPlacement_;
}

// Reads the stored pointer instead of calling offerwallPlacement(), so asking never creates the
// placement; until the first request the answer is false.
bool TapJoyManager::isContentReady() const {
    return sdk_ != nullptr && offerwallPlacement_ != nullptr && sdk_->IsContentReady(*offerwallPlacement_);
}

void TapJoyManager::TryConnect() {
    if (sdk_ == nullptr || sdk_->isConnected()) return;
    // A tap during a running attempt calls this again; dropping the old pair first leaves one
    // success and one failure handler.
    RemoveConnectHandlers();
    connectSuccess_ = sdk_->ConnectSuccess.Subscribe([this] {
        RemoveConnectHandlers();
        TryPreloadPlacement();
    });
    // Nothing is retried until the next tap on the entry.
    connectFailure_ = sdk_->ConnectFailure.Subscribe([this] { RemoveConnectHandlers(); });
    // Comes after both subscriptions, so an outcome raised during the call itself is still heard.
    sdk_->Connect(SdkKey());
}

void TapJoyManager::RemoveConnectHandlers() {
    connectSuccess_.Unsubscribe();
    connectFailure_.Unsubscribe();
}

// The transaction item belongs to the user, so it is cleared before the new user is looked at.
// With a null user it stays null and reward messages grant nothing.
void TapJoyManager::OnUserReady(BrenmoorLocalUser* user) {
    user_ = user;
    transactionItem_ = nullptr;
    if (user_ == nullptr) return;
    if (DescriptionDatabase::HasInstance()) {
        // Finds the user's record of fulfilled transactions or makes one.
        // TryHandleTapJoyRewardMessage refuses every reward without it.
        if (const auto* description = DescriptionDatabase::instance().FindDescription<TapJoyTransactionItemDescription>())
            transactionItem_ = user_->FindOrCreateItem<TapJoyTransactionItem>(*description);
    }
    TrySetUserId();
}

void TapJoyManager::TrySetUserId() {
    if (sdk_ == nullptr || user_ == nullptr) return;
    RemoveUserIdHandlers();
    userIdSuccess_ = sdk_->SetUserIdSuccess.Subscribe([this] {
        RemoveUserIdHandlers();
        // Set when the SDK confirms the id, not when it is requested, since TryPreloadPlacement
        // takes it as proof that the id is in place.
        userIdIsSet_ = true;
        TryPreloadPlacement();
    });
    userIdFailure_ = sdk_->SetUserIdFailure.Subscribe([this](const std::string&) { RemoveUserIdHandlers(); });
    sdk_->SetUserId(user_->userId);
}

void TapJoyManager::RemoveUserIdHandlers() {
    userIdSuccess_.Unsubscribe();
    userIdFailure_.Unsubscribe();
}

// Both success handlers call this, and the later one gets through. If the connection succeeds
// first, that call stops at userIdIsSet_, and the id's success then requests the content.
void TapJoyManager::TryPreloadPlacement() {
    if (sdk_ != nullptr && sdk_->isConnected() && userIdIsSet_) PreloadPlacement();
}

void TapJoyManager::PreloadPlacement() {
    sdk_->RequestContent(offerwallPlacement());
    // Requested content is not ready yet, so listeners are told false and the shop entry returns
    // to its loading layout until OnContentReady.
    ContentReadyEvent.Invoke(false);
}

void TapJoyManager::OnContentReady(const std::string& placementName) {
    // The SDK's event carries a placement name, so notices about other placements are ignored.
    if (placementName != OFFERWALL_PLACEMENT_NAME) return;
    ContentReadyEvent.Invoke(true);
}

void TapJoyManager::TryShowOfferwall() {
    if (sdk_ == nullptr) return;
    if (isContentReady()) {
        // Held once, however often the offerwall is shown.
        contentDismissed_.Unsubscribe();
        // Subscribed before the content is shown, so that its dismissal cannot be missed.
        contentDismissed_ = sdk_->ContentDismissed.Subscribe([this](const std::string& name) { OnContentDismissed(name); });
        sdk_->ShowContent(offerwallPlacement());
        return;
    }
    // Nothing to show yet: the tap restarts whichever step is unfinished, possibly both. If both
    // are done and the content is still loading, the tap does nothing.
    if (!userIdIsSet_) TrySetUserId();
    if (!sdk_->isConnected()) TryConnect();
}

void TapJoyManager::OnContentDismissed(const std::string& placementName) {
    if (placementName != OFFERWALL_PLACEMENT_NAME) return;
    contentDismissed_.Unsubscribe();
    // Content is requested again after each showing, so that the next tap has something to open.
    PreloadPlacement();
}

void TapJoyManager::TryHandleTapJoyRewardMessage(const AddMessengerMessageReliableMessage& message, int sequence,
                                                 const TapJoyRewardMessagePayload& payload) {
    // A resent copy of a message already seen.
    if (!messengerEventCollection_.TryRegisterEvent(message.messageId.ToString(), sequence)) return;
    // Without a transaction id the grant could not be told from a repeat, and a count below
    // one would take gems away: neither is granted.
    if (!payload.transactionId || payload.count <= 0) {
        engine::Log::Warning("TapJoyManager: ignored a reward message without a transaction id or gems");
        return;
    }
    const std::string& transactionId = *payload.transactionId;
    // Catches a transaction that arrives again under a new message id, which the check above lets
    // through. It must stay ahead of the menu, the gems and the analytics, so that a repeat causes
    // none of them.
    if (transactionItem_ == nullptr || !transactionItem_->TryRegisterFulfilledTransaction(transactionId, payload.count))
        return;
    TryEnqueueGameAction(payload.count);
    // Looked up as a plain Description and then cast, so the result is null when there is no
    // database, the id is unknown or it names something other than an item.
    const ItemDescription* gems = DescriptionDatabase::HasInstance()
                                      ? dynamic_cast<const ItemDescription*>(
                                            DescriptionDatabase::instance().FindDescription<Description>(EARNED_GEMS_ID))
                                      : nullptr;
    ResourceReward reward(gems, payload.count);
    if (user_ != nullptr && gems != nullptr) reward.Apply(*user_);
    DeltaDnaAnalyticsEvent event(AnalyticsEventName::offerwallReward);
    event.AddParam(AnalyticsEventParameter::offerwallTransactionID, transactionId);
    if (gems != nullptr) event.AddResourceReward(reward);
    AnalyticsSuite::Send(event);
}

// Queues the menu at once only in the main menu scene and with a queue present; otherwise it is
// kept for OnSceneLoaded. The gems do not wait for it.
void TapJoyManager::TryEnqueueGameAction(int32_t gems) {
    auto action = std::make_shared<TapJoyRewardGameAction>(gems);
    const bool inMainMenu = engine::Engine::HasCurrent() &&
                            engine::SceneManager::Get().ActiveSceneName() == GameConstants::MAIN_MENU_SCENE;
    if (inMainMenu && gameActionQueue_ != nullptr)
        gameActionQueue_->EnqueueGameAction(std::move(action));
    else
        pendingRewardGameActions_.push_back(std::move(action));
}

void TapJoyManager::OnSceneLoaded(const std::string& sceneName) {
    if (sceneName != GameConstants::MAIN_MENU_SCENE || gameActionQueue_ == nullptr) return;
    // The list is moved to a local first, so an action added while these are being queued goes
    // into the emptied member and cannot disturb the loop. They are queued in order of arrival.
    std::vector<std::shared_ptr<TapJoyRewardGameAction>> pending = std::move(pendingRewardGameActions_);
    pendingRewardGameActions_.clear();
    for (auto& action : pending) gameActionQueue_->EnqueueGameAction(std::move(action));
}

void TapJoyManager::Destroy() {
    journal_.Destroyed();
    RemoveUserIdHandlers();
    RemoveConnectHandlers();
    contentDismissed_.Unsubscribe();
    contentReady_.Unsubscribe();
    // The destructor calls Destroy too, so listening_ makes sure the messenger listeners are
    // removed only once.
    if (listening_ && messenger_ != nullptr) {
        listening_ = false;
        messenger_->GetPayloadReceivedEvent().RemoveEventListener<TapJoyRewardMessagePayload>(rewardListener_);
        messenger_->RemoveReconnectingListener(reconnectingId_);
    }
    userReady_.Unsubscribe();
    sceneLoaded_.Unsubscribe();
}

// ---------------------------------------------------------------- shop entry

void TapJoyEntry::Awake() {
    tapJoyManager = managerSource != nullptr ? managerSource() : nullptr;
    // Covers both an unset managerSource and one that returns no manager: the whole entry object
    // is removed.
    if (tapJoyManager == nullptr) engine::Destroy(&gameObject());
}

void TapJoyEntry::OnEnable() {
    if (tapJoyManager == nullptr) return;
    contentReady_ = tapJoyManager->ContentReadyEvent.Subscribe([this](bool ready) { Refresh(ready); });
    // Events raised while the entry was disabled were not heard, so the current state is read once
    // after subscribing.
    Refresh(tapJoyManager->isContentReady());
}

void TapJoyEntry::OnDisable() { contentReady_.Unsubscribe(); }

void TapJoyEntry::Refresh(bool ready) {
    if (loadingLayout != nullptr) loadingLayout->SetActive(!ready);
}

void TapJoyEntry::OnTap() {
    if (tapJoyManager != nullptr) tapJoyManager->TryShowOfferwall();
}

// ---------------------------------------------------------------- templates

void RegisterOfferwallTemplates() {
    engine::Templates& templates = engine::Templates::Get();
    templates.Register(OfferwallRewardMenu::PREFAB_PATH, [](engine::GameObject& root) {
        // MenuBase sits on the same object as OfferwallRewardMenu; TapJoyRewardGameAction::Start
        // finds it there to learn when the menu is destroyed.
        auto* base = root.AddComponent<MenuBase>();
        auto* menu = root.AddComponent<OfferwallRewardMenu>();
        dialog_look::ScaledCanvas(root);
        dialog_look::Card(root);
        dialog_look::Title(root, "TitleText", "OfferwallRewardTitle");
        dialog_look::Message(root, "MessageText", "OfferwallRewardText");
        menu->gemsText = dialog_look::Label(root, "GemsText", "", {0.0f, -20.0f}, {300.0f, 60.0f}, 40.0f);
        // Collect only calls the menu's back action; the gems were granted when the message was
        // handled.
        dialog_look::ButtonRow({dialog_look::Button(root, "CollectButton", "OfferwallRewardCollectButton",
                                                    [base] { base->OnBackClick(); })});
    });
    templates.Register(TapJoyEntry::PREFAB_PATH, [](engine::GameObject& root) {
        dialog_look::Place(&root, {0.0f, 0.0f}, {260.0f, 320.0f});
        dialog_look::Fill(root, dialog_look::kCardColor);
        // As wide as the entry: the title is one line across it, not wider than its own box.
        dialog_look::Caption(*dialog_look::Place(dialog_look::Child(root, "TitleText"), {0.0f, 0.0f}, {240.0f, 40.0f}),
                             "OfferwallEntryTitle", 26.0f);
        engine::GameObject* loading = dialog_look::Place(dialog_look::Child(root, "LoadingLayout"), {0.0f, -40.0f}, {200.0f, 50.0f});
        dialog_look::Caption(*loading, "OfferwallEntryLoading", 20.0f);
        // Made last: Awake reads the manager, and drops the entry without one.
        auto* entry = root.AddComponent<TapJoyEntry>();
        entry->loadingLayout = loading;
        root.AddComponent<engine::Button>()->onClick.Add([entry] { entry->OnTap(); });
    });
}

}  // namespace brenmoor
