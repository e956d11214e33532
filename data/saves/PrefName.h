#pragma once
// The names of the stored preferences; the stored key is the member's name exactly as spelled.
#include "engine/reflection/EnumInfo.h"

namespace brenmoor {

enum class PrefName : int {
    ControlType = 0,
    ActionFlipped = 1,
    JoystickStatic = 2,
    Sound = 3,
    Music = 4,
    PlayerName = 5,
    GameQuality = 6,
    LanguageCode = 7,
    FirstLaunch = 8,
    AssetBundleManifest = 9,
    InstallationId = 10,
    SessionToken = 11,
    PendingRequests = 12,
    LastUserId = 13,
    LastWeeklyChallengeRank = 14,
    DoubleTapBoost = 15,
    AllowNotifications = 16,
    NotificationChannels = 17,
    Notifications = 18,
    HapticFeedback = 19,
    LastBackgroundTime = 20,
    AnalyticsId = 21,
    GooglePubSubAnalyticsEventQueue = 22,
    InterstitialStartTime = 23,
    GamesPlayedToday = 24,
    GamesPlayedTodayDate = 25,
    TransactionUISources = 26,
    TestBucket = 27,
    CustomizeSnakeColorAll = 28,
    NewsState = 29,
    PersonalizedAds = 30,
    DeletedInboxMessages = 31,
    AllowInvitesFromOthers = 32,
    SeenInboxMessages = 33,
    Secret = 34,
    AdjustInterstitialAdCounter = 35,
    AdjustRewardedAdCounter = 36,
    RewardedAdStartTime = 37,
    DeathTipShowCount = 38,
    AppleSignInUserInfo = 39,
    FacebookLocalUserNode = 40,
    FacebookAddFriendsCacheIds = 41,
    FacebookAddFriendsStartTime = 42,
    FriendUserIdsViewed = 43,
    FriendInviteMessageIdsViewed = 44,
    ShopOffer_LastTimedShopOffer = 45,
    Game_Region = 46,
    Popup_History = 47,
    PersonalizedAdsNever = 48,
    AdViews = 49,
    DisplayRttIndicator = 50,
    DisableGuildInvites = 51,
    PersonalizedAdRequestAttempts = 52,
    CountryCode = 53,
    HideOtherPlayerNames = 54,
    ApplicationVersion = 55,
    PendingBalanceVersion = 56,
};

BRENMOOR_ENUM(PrefName, ControlType, ActionFlipped, JoystickStatic, Sound, Music, PlayerName, GameQuality, LanguageCode,
              FirstLaunch, AssetBundleManifest, InstallationId, SessionToken, PendingRequests, LastUserId,
              LastWeeklyChallengeRank, DoubleTapBoost, AllowNotifications, NotificationChannels, Notifications,
              HapticFeedback, LastBackgroundTime, AnalyticsId, GooglePubSubAnalyticsEventQueue, InterstitialStartTime,
              GamesPlayedToday, GamesPlayedTodayDate, TransactionUISources, TestBucket, CustomizeSnakeColorAll,
              NewsState, PersonalizedAds, DeletedInboxMessages, AllowInvitesFromOthers, SeenInboxMessages, Secret,
              AdjustInterstitialAdCounter, AdjustRewardedAdCounter, RewardedAdStartTime, DeathTipShowCount,
              AppleSignInUserInfo, FacebookLocalUserNode, FacebookAddFriendsCacheIds, FacebookAddFriendsStartTime,
              FriendUserIdsViewed, FriendInviteMessageIdsViewed, ShopOffer_LastTimedShopOffer, Game_Region,
              Popup_History, PersonalizedAdsNever, AdViews, DisplayRttIndicator, DisableGuildInvites,
              PersonalizedAdRequestAttempts, CountryCode, HideOtherPlayerNames, ApplicationVersion,
              PendingBalanceVersion)

// The steering control.
enum class ControlType : int { Arrow = 1, Joystick = 2, Touch = 3, Arrow3D = 4 };
BRENMOOR_ENUM(ControlType, Arrow, Joystick, Touch, Arrow3D)

}  // namespace brenmoor
