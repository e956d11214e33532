#pragma once
// What a "uiInteraction" event names: the action taken, the screen it was taken on and, for an
// offer, where the offer was shown. Member names are sent as the values; the numbers are the
// ones scenes store.
#include "data/descriptions/PowerUpDescriptions.h"
#include "engine/reflection/EnumInfo.h"

namespace brenmoor {

enum class UIAction : int {
    AccessPrivacyPolicy, SendFeedback, HowToPlay, GameModeInfo, PowerUpInfo, EnterLeaderboard, SocialMediaVisit,
    Other, BackButton, UnlockBattlePass, GetGemSection, TabTapped, EntryPopup, EntryTap, NewsletterReadFirstTime,
    TapButton, RateGame, TapButtonPurchase, PurchaseConfirmed, OpenOfferwall, OpenDeleteAccountMenu,
    OpenDeleteAccountMenuConfirm, DeleteAccount
};
BRENMOOR_ENUM(UIAction, AccessPrivacyPolicy, SendFeedback, HowToPlay, GameModeInfo, PowerUpInfo, EnterLeaderboard,
              SocialMediaVisit, Other, BackButton, UnlockBattlePass, GetGemSection, TabTapped, EntryPopup, EntryTap,
              NewsletterReadFirstTime, TapButton, RateGame, TapButtonPurchase, PurchaseConfirmed, OpenOfferwall,
              OpenDeleteAccountMenu, OpenDeleteAccountMenuConfirm, DeleteAccount)

// The analytics screen type of a menu.
enum class UIType : int {
    Settings, Feedback, HowToPlay, MainMenu, Endless_Menu, Deathmatch_Menu, DaruzIdezaz_Menu, Endless_InGame,
    Deathmatch_InGame, Leaderboard, Social_Media, Shop, BattlePass, Newsstand, EnjoyingGame, IAPOffer
};
BRENMOOR_ENUM(UIType, Settings, Feedback, HowToPlay, MainMenu, Endless_Menu, Deathmatch_Menu, DaruzIdezaz_Menu,
              Endless_InGame, Deathmatch_InGame, Leaderboard, Social_Media, Shop, BattlePass, Newsstand, EnjoyingGame,
              IAPOffer)

enum class OfferUISource : int { Shop, Hud };
BRENMOOR_ENUM(OfferUISource, Shop, Hud)

}  // namespace brenmoor
