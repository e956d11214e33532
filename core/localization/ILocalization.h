#pragma once
// The face of the localisation that the game's code receives.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/reflection/EnumInfo.h"

namespace brenmoor {

// Well-known text keys; a member's name is its key.
enum class LocalizationIdentifier : int32_t {
    ShopRemoveAdsText = 0,
    ShopInstantRewardsText = 1,
    ShareProfileStatsTitle = 2,
    ShareProfileStatsMessage = 3,
    TooShortToBoost = 4,
    FriendJoinedGameNotification = 5,
    FriendQuittedGameNotification = 6,
    FriendOnline = 7,
    FriendsOnline = 8,
    AddFriendFailureMenuTitleLocalPlayer = 10,
    AddFriendFailureMenuDescriptionLocalPlayer = 11,
    AddFriendFailureMenuTitleFriendLimitReached = 12,
    AddFriendFailureMenuDescriptionFriendLimitReached = 13,
    AddFriendFailureMenuTitleNotFound = 14,
    AddFriendFailureMenuDescriptionNotFound = 15,
    AddFriendFailureMenuTitleAlreadyAdded = 16,
    AddFriendFailureMenuDescriptionAlreadyAdded = 17,
    ScreenshotFailed = 18,
    Presence_InGame = 20,
    Presence_OfflineOld = 21,
    Tutorial_EatApples = 22,
    Tutorial_EatApple = 23,
    Tutorial_KillSnakes = 24,
    Tutorial_KillSnake = 25,
    LevelUpMenuSubtitle = 26,
    AnyLanguage = 27,
    AnyJoinPolicy = 28,
    AnyPlayStyle = 29,
    GuildMembers = 30,
    GuildOnlineMembersCount = 31,
    GuildConfirmMenu_LeaveGuild = 32,
    GuildConfirmMenu_RemoveUser = 33,
    GuildNotification_GuildPromotion = 34,
    GuildNotification_GuildDemotion = 35,
    GuildNotification_GuildJoin = 36,
    GuildNotification_GuildLeft = 37,
    GuildNotification_GuildKick = 38,
    GuildSuccessMenu_ApplicationSentTitle = 39,
    GuildSuccessMenu_ApplicationSentBody = 40,
    GuildNotification_GuildGift = 41,
    VipEmailSubject = 42,
    VipEmailBody = 43,
    CCSEmailEnterFeedback = 44,
    CCSEmailSaveCorrupted = 45,
    AddFriendFailureMenuTitleSenderFriendLimitReached = 46,
    AddFriendFailureMenuDescriptionSenderFriendLimitReached = 47,
    AlreadyInAClanText = 48,
    ClanInviteRequest = 49,
    PiggyBankFull = 50,
    PiggyBankClaimed = 51,
};
BRENMOOR_ENUM(LocalizationIdentifier, ShopRemoveAdsText, ShopInstantRewardsText, ShareProfileStatsTitle,
              ShareProfileStatsMessage, TooShortToBoost, FriendJoinedGameNotification, FriendQuittedGameNotification,
              FriendOnline, FriendsOnline, AddFriendFailureMenuTitleLocalPlayer,
              AddFriendFailureMenuDescriptionLocalPlayer, AddFriendFailureMenuTitleFriendLimitReached,
              AddFriendFailureMenuDescriptionFriendLimitReached, AddFriendFailureMenuTitleNotFound,
              AddFriendFailureMenuDescriptionNotFound, AddFriendFailureMenuTitleAlreadyAdded,
              AddFriendFailureMenuDescriptionAlreadyAdded, ScreenshotFailed, Presence_InGame, Presence_OfflineOld,
              Tutorial_EatApples, Tutorial_EatApple, Tutorial_KillSnakes, Tutorial_KillSnake, LevelUpMenuSubtitle,
              AnyLanguage, AnyJoinPolicy, AnyPlayStyle, GuildMembers, GuildOnlineMembersCount,
              GuildConfirmMenu_LeaveGuild, GuildConfirmMenu_RemoveUser, GuildNotification_GuildPromotion,
              GuildNotification_GuildDemotion, GuildNotification_GuildJoin, GuildNotification_GuildLeft,
              GuildNotification_GuildKick, GuildSuccessMenu_ApplicationSentTitle, GuildSuccessMenu_ApplicationSentBody,
              GuildNotification_GuildGift, VipEmailSubject, VipEmailBody, CCSEmailEnterFeedback, CCSEmailSaveCorrupted,
              AddFriendFailureMenuTitleSenderFriendLimitReached,
              AddFriendFailureMenuDescriptionSenderFriendLimitReached, AlreadyInAClanText, ClanInviteRequest,
              PiggyBankFull, PiggyBankClaimed)

class ILocalization {
public:
    virtual ~ILocalization() = default;

    // The current language code, such as "en".
    virtual std::string languageCode() const = 0;
    // The text of the key in the current language, the default language's text when the
    // current one lacks it, else the key itself.
    virtual std::string Get(std::string_view key) const = 0;
    // The text of a well-known identifier, looked up by its member name.
    std::string Get(LocalizationIdentifier identifier) const { return Get(engine::EnumName(identifier)); }
    // As Get, with every token written between two "%" delimiters replaced by its pending
    // replacement (removed when it has none); "\%" is a plain "%". Clears the pending
    // replacements afterwards, so a replacement applies to one text only.
    virtual std::string GetWithReplacementTokens(std::string_view identifier) = 0;
    // Stores the pending replacement of `token` for the next GetWithReplacementTokens.
    virtual void SetReplacementToken(std::string_view token, std::string_view replacementValue) = 0;
    // The display name of a language code (the code itself when unknown).
    virtual std::string GetLanguageName(std::string_view languageCode) const = 0;
    // The codes of the supported languages, in the order of the language table.
    virtual std::vector<std::string> GetSupportedLanguageCodes() const { return {}; }
    // Raised once another language's texts are in, so that what shows them can fetch them
    // again.
    engine::Event<> LanguageLoadedEvent;

    // The process-wide current localisation (none until one is made current). Kept here so
    // that code below the UI can localise without knowing which implementation runs.
    static ILocalization* instance();
    static void SetInstance(ILocalization* localization);
};

}  // namespace brenmoor
