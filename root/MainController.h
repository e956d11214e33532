#pragma once
// The application root: one persistent component that creates every manager and service
// in a fixed order, owns them for the run, gets or creates the account and the local user,
// and then opens the game-action queue with the first scene change.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/IMainController.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Scene.h"

namespace brenmoor {

class AccountAnalyticsManager;
class AchievementManager;
class AchievementNotificationManager;
class AdManager;
class BattlePassManager;
class BrenmoorRequirementContext;
class CardSeasonManager;
class ChatManager;
class ChestManager;
class VideoAdItemDescription;
class LevelUpController;
class DeeplinkManager;
class DescriptionLoader;
class FacebookBotUserCache;
class FanVipManager;
class FirebaseAppManager;
class ForcedUpdateManager;
class FrameTimer;
class FriendsManager;
class FriendsLeaderboardController;
class GameActionQueue;
class GameItemsReviver;
class GameManager;
class GiftManager;
class GlobalLeaderboardController;
class GuildChatManager;
class GuildGiftManager;
class GuildManager;
class ModeGameControllerMenus;
class ModeMenus;
class MatchModeMenuFlows;
class HapticFeedbackManager;
class IAccountManager;
class IAccountService;
class IAdPrivacyManager;
class IBuildInfoProvider;
class IChallengeService;
class IChestService;
class IExchangeService;
class IGameDateTime;
class IGuildGiftService;
class IGuildPresenceService;
class IGuildService;
class IGuildValidationService;
class ILocalization;
class IMatchmakerService;
class IMessengerTokenSource;
class INotificationManager;
class IPerformanceTunerManager;
class IPresenceService;
class ISocialPlatformManager;
class IUserService;
class IValidationService;
class IapRewardManager;
class InboxManager;
class MatchAnalyticsEvents;
class FeatureAnalyticsWiring;
class LaunchAnalyticsWiring;
class MatchLevelUps;
class MatchRewardsService;
class Messenger;
class OfflineChallengeService;
class OfflineFakeMessenger;
class OfflineUserService;
class NetcodeTickComponent;
class NewsManager;
class NotificationAnalyticsManager;
class NotificationConfiguration;
class NotificationFactory;
class PiggyBankManager;
class PopupManager;
class PresenceManager;
class PromoGiftManager;
class PurchaseEventManager;
class PurchaseManager;
class RateAppManager;
class RealTimeServiceManager;
class RegionalLeaderboardController;
class ShopOfferManager;
class ShopPackManager;
class SocialNodeCache;
class TapJoyManager;
class TaskManager;
class TutorialManager;
class UnlockGameModeManager;
class UserManager;
class VipManager;
class WebServiceBalanceVersionHandler;
class WebServiceRequestManager;
class WeeklyChallengeController;
class ProgressWiring;
class IGameAction;
class MenuBase;
class SwitchAccountResultNode;
class WebServiceRequest;

class MainController final : public engine::Component, public IMainController, public ILoadingScreen {
public:
    MainController();
    ~MainController() override;

    static MainController* instance;
    static engine::Event<MainController*> CreatedEvent;

    // ---- set in the scene ----
    DeeplinkManager* deeplinkManager = nullptr;
    FrameTimer* frameTimer = nullptr;
    std::string initialCustomLevelDescription;

    // ---- backend services ----
    std::unique_ptr<IAccountService> accountService;
    std::unique_ptr<IValidationService> validationService;
    std::unique_ptr<IChestService> chestService;
    std::unique_ptr<IGuildService> guildService;
    std::unique_ptr<IGuildValidationService> guildValidationService;
    // What the guild manager calls instead (both guild services in one), when the guild
    // services are the device's own.
    std::unique_ptr<IGuildService> guildManagerGuildService;
    std::unique_ptr<IMatchmakerService> matchmakerService;
    std::unique_ptr<IExchangeService> exchangeService;
    std::unique_ptr<IChallengeService> challengeService;
    WebServiceRequestManager* webServiceRequestManager = nullptr;

    // ---- application core ----
    std::unique_ptr<GameActionQueue> gameActionQueue;
    IGameDateTime* gameDateTime = nullptr;
    std::unique_ptr<ForcedUpdateManager> forcedUpdateManager;
    ILocalization* localization = nullptr;

    // ---- user and account ----
    std::unique_ptr<BrenmoorLocalUser> localUser;
    std::unique_ptr<BrenmoorRequirementContext> requirementContext;
    std::unique_ptr<UserManager> userManager;
    std::unique_ptr<IAccountManager> accountManager;
    bool isSandbox = false;

    // ---- real-time and match ----
    std::unique_ptr<RealTimeServiceManager> realTimeServiceManager;
    std::unique_ptr<Messenger> messenger;
    // Made by the offline set-up only; inert until initialised.
    std::unique_ptr<OfflineFakeMessenger> offlineFakeMessenger;
    // The offline set's record of the player and its challenge service (offline set-up only).
    OfflineUserService* offlineUserService = nullptr;
    OfflineChallengeService* offlineChallengeService = nullptr;
    std::unique_ptr<GameManager> gameManager;
    std::unique_ptr<MatchRewardsService> matchRewardsService;
    // The mode result menus the level's controller opens.
    std::unique_ptr<ModeMenus> modeMenus;
    std::unique_ptr<ModeGameControllerMenus> gameControllerMenus;
    std::unique_ptr<TutorialManager> tutorialManager;

    // ---- social ----
    ISocialPlatformManager* facebookPlatformManager = nullptr;
    std::unique_ptr<FacebookBotUserCache> facebookBotUserCache;
    std::unique_ptr<SocialNodeCache> socialNodeCache;
    std::unique_ptr<FriendsManager> friendsManager;
    // The user service the friends manager calls (root/FriendsWiring).
    std::unique_ptr<IUserService> friendsUserService;
    std::unique_ptr<PresenceManager> presenceManager;
    std::unique_ptr<ChatManager> chatManager;
    std::unique_ptr<GuildManager> guildManager;
    std::unique_ptr<GuildChatManager> guildChatManager;
    std::unique_ptr<GuildGiftManager> guildGiftManager;
    std::unique_ptr<InboxManager> inboxManager;
    std::unique_ptr<FanVipManager> fanVipManager;
    std::unique_ptr<GiftManager> giftManager;

    // ---- meta-game ----
    std::unique_ptr<TaskManager> taskManager;
    std::unique_ptr<WeeklyChallengeController> weeklyChallengeController;
    std::unique_ptr<GlobalLeaderboardController> globalLeaderboardController;
    std::unique_ptr<RegionalLeaderboardController> regionalLeaderboardController;
    std::unique_ptr<FriendsLeaderboardController> friendsLeaderboardController;
    std::unique_ptr<AchievementManager> achievementManager;
    std::unique_ptr<AchievementNotificationManager> achievementNotificationManager;
    // Builds the achievement managers and the weekly-challenge controller and feeds them.
    std::unique_ptr<ProgressWiring> progressWiring;
    // The attribution hooks and what feeds them.
    std::unique_ptr<FeatureAnalyticsWiring> featureAnalyticsWiring;
    // The crash metadata, launch and account analytics and the Play Games statistics.
    std::unique_ptr<LaunchAnalyticsWiring> launchAnalyticsWiring;
    std::unique_ptr<PurchaseManager> purchaseManager;
    std::unique_ptr<PurchaseEventManager> purchaseEventManager;
    std::unique_ptr<brenmoor::IapRewardManager> IapRewardManager;
    std::unique_ptr<ShopOfferManager> shopOfferManager;
    std::unique_ptr<ShopPackManager> shopPackManager;
    std::unique_ptr<UnlockGameModeManager> unlockGameModeManager;
    std::unique_ptr<RateAppManager> rateAppManager;
    std::unique_ptr<PromoGiftManager> promoGiftManager;
    std::unique_ptr<VipManager> vipManager;
    std::unique_ptr<CardSeasonManager> cardSeasonManager;
    std::unique_ptr<BattlePassManager> battlePassManager;
    std::unique_ptr<ChestManager> chestManager;
    std::unique_ptr<PiggyBankManager> piggyBankManager;
    std::unique_ptr<PopupManager> popupManager;

    // ---- services and engagement ----
    IAdPrivacyManager* adPrivacyManager = nullptr;
    std::unique_ptr<AdManager> adManager;
    std::unique_ptr<INotificationManager> notificationManager;
    std::unique_ptr<NewsManager> newsManager;
    std::unique_ptr<TapJoyManager> tapJoyManager;
    std::unique_ptr<IPerformanceTunerManager> performanceTunerManager;
    std::unique_ptr<FirebaseAppManager> firebaseAppManager;

    // ---- haptics ----
    std::unique_ptr<HapticFeedbackManager> hapticFeedbackManager;

    // ---- start-up ----
    void StartApp();
    void Initialize(bool crashReportingReady);
    void InitOnline();
    void CreateRequestManager();
    // Without a configured backend every service answers on the device.
    void InitOffline();
    static bool IsBackendConfigured();
    void InstallRequestDialogs();
    void InitLocalization();
    static std::unique_ptr<IBuildInfoProvider> CreateBuildInfoProvider();
    void OnGetOrCreateAccount(bool sandbox, std::unique_ptr<BrenmoorLocalUser> user);
    void OnGetAccountError(const std::string& message);
    void OnAppInitialized();
    bool ShouldDisableAnalytics() const { return isSandbox; }
    int GetGameQuality() const;

    // ---- running ----
    void RestartApp();
    void RestartAppWithNewAccount();
    void RestartAppWithSelectedAccount(const SwitchAccountResultNode& result);
    // Destroys every manager before an in-process restart.
    void TearDown();

    // ---- running (MainControllerLifecycle.cpp) ----
    void ShowLoadingScreen() override;
    void HideLoadingScreen() override;
    void OnApplicationBackground();
    void OnApplicationForeground();
    void OnApplicationFocused();
    void OnApplicationUnfocused();
    void TryResumeWebServiceRequestManager();
    void OnConnectivityError(const WebServiceRequest& request);
    // Back to the main menu; the callback runs once it is shown.
    void GoToMainMenu(std::function<void()> callback) override;
    void StartLoadLevelStopwatch();
    void StopLoadLevelStopwatch();
    float GetLoadLevelTime() const;
    // Each time the main menu opens: drops what the caches no longer need.
    void FreeResources();
    // Takes the player's levels with the backend; the reward flows' level-up screen uses it.
    LevelUpController* levelUpController();
    // After a match: the bot identities of players who left it are dropped.
    void FreeMatchSocialResources(const std::vector<std::string>& activeUserIds);
    bool appBackgrounded() const { return appBackgrounded_; }
    bool isFocused() const { return isFocused_; }
    float backgroundTime() const { return backgroundTime_; }
    MenuBase* loadingMenu() const;

    int32_t accountErrorCount() const { return accountErrorCount_; }
    // The pause before the restart after that many account failures in a row: 1 s, doubling,
    // at most a minute.
    static float AccountErrorRestartDelaySeconds(int32_t errorCount);
    void SetAccountErrorCountForTesting(int32_t count) { accountErrorCount_ = count; }
    bool isShowingServerTimeError() const { return isShowingServerTimeError_; }

    // ---- engine callbacks ----
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationQuit() override;
    // The user service, for the managers the root wires outside this class.
    IUserService* GetUserService() const { return userService.get(); }
    // The build id and balance versions of this run; none before start-up made them.
    IBuildInfoProvider* buildInformation() const { return buildInfoProvider.get(); }
    AccountAnalyticsManager* accountAnalytics() const { return accountAnalyticsManager.get(); }
    // The guild gift and guild presence services of this run (root/GuildChatWiring).
    IGuildGiftService* GetGuildGiftService() const { return guildGiftService.get(); }
    IGuildPresenceService* GetGuildPresenceService() const { return guildPresenceService.get(); }

    // The notification pieces are built by the news wiring.
    friend void BuildNotificationManagers(MainController& mc);

private:
    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    void OnLanguageLoaded();
    void UnsubscribeLanguageLoaded();
    // Writes one start-up stage to the log (and so to the program's output).
    void Stage(const char* what);

    std::unique_ptr<IUserService> userService;
    // The offline record when a replaced backend stand-in answers the account instead.
    std::unique_ptr<OfflineUserService> offlineUserStore_;
    engine::Subscription offlineSaveAfterMatch_;
    std::unique_ptr<IPresenceService> presenceService;
    std::unique_ptr<IGuildPresenceService> guildPresenceService;
    std::unique_ptr<IGuildGiftService> guildGiftService;
    std::unique_ptr<IBuildInfoProvider> buildInfoProvider;
    std::unique_ptr<IBuildInfoProvider> requestBuildInfoProvider_;
    std::unique_ptr<WebServiceBalanceVersionHandler> balanceVersionHandler_;
    engine::Subscription settingsInitialized_;
    std::unique_ptr<MatchModeMenuFlows> modeMenuFlows_;
    std::unique_ptr<GameItemsReviver> gameItemsReviver_;
    std::unique_ptr<MatchAnalyticsEvents> matchAnalyticsEvents_;
    std::unique_ptr<MatchLevelUps> matchLevelUps_;
    std::unique_ptr<DescriptionLoader> descriptionLoader;
    std::unique_ptr<NotificationConfiguration> notificationConfiguration;
    std::unique_ptr<NotificationFactory> notificationFactory;
    std::unique_ptr<NotificationAnalyticsManager> notificationAnalyticsManager;
    std::unique_ptr<AccountAnalyticsManager> accountAnalyticsManager;
    std::vector<std::unique_ptr<ISocialPlatformManager>> socialPlatformManagers_;

    // Consecutive account failures; it stops at the 32-bit limit instead of wrapping.
    int32_t accountErrorCount_ = 0;
    bool isShowingServerTimeError_ = false;
    engine::Subscription sceneLoaded_;
    engine::Subscription firebaseFinished_;
    // The ad manager hands out listener ids of its own.
    engine::HandlerId adInitializedHandler_ = 0;
    engine::Subscription accountSelected_;
    engine::Subscription newAccount_;
    engine::Subscription connectivityError_;
    std::unique_ptr<IMessengerTokenSource> messengerTokenSource_;
    engine::Subscription languageLoaded_;

    // ---- running state ----
    // Seconds of engine real time at start and stop; running while it has no stop.
    struct Stopwatch {
        double start = 0.0;
        std::optional<double> stop;
        double ElapsedSeconds() const;
    };
    bool appBackgrounded_ = false;
    bool isFocused_ = false;
    float backgroundTime_ = 0.0f;
    std::optional<Stopwatch> loadLevelStopwatch_;
    engine::WeakRef<MenuBase> loadingMenu_;
    engine::Subscription goToMainMenuLoaded_;
};

}  // namespace brenmoor
