#pragma once
// The install-attribution service's short event token of each game moment, and the tables that
// find the token of a counted moment (ad views, levels, chest types, currencies, game modes).
// The values are the attribution service's configuration.
#include <cstdint>
#include <map>
#include <string>

#include "data/items/VideoAdDescriptions.h"

namespace brenmoor {

struct AttributionEventToken {
    static constexpr const char* ACHIEVEMENT_UNLOCK = "q3k9wd";
    static constexpr const char* AD_VIEW = "h7r2mx";
    static constexpr const char* AD_CLICK = "p0t4zc";
    static constexpr const char* CUSTOMISE_SNAKE = "c5n8ya";
    static constexpr const char* CUSTOMISE_ACCESSORIES = "b2v6ke";
    static constexpr const char* ENTER_SHOP = "s9f1ug";
    static constexpr const char* IAP_PURCHASE = "i4w7lo";
    static constexpr const char* JOIN_CLUB = "j8d3rn";
    static constexpr const char* PARTY_GAME_START = "g1x5hb";
    static constexpr const char* TUTORIAL_COMPLETE = "t6m0qs";
    static constexpr const char* QUEST_COMPLETE = "u3e9vj";
    static constexpr const char* AD_REWARDED_MILESTONE_10 = "r10a7k";
    static constexpr const char* AD_REWARDED_MILESTONE_25 = "r25b3m";
    static constexpr const char* AD_REWARDED_MILESTONE_50 = "r50c8p";
    static constexpr const char* AD_REWARDED_MILESTONE_100 = "r1d0q4";
    static constexpr const char* AD_INTERSTITIAL_MILESTONE_10 = "n10e2w";
    static constexpr const char* AD_INTERSTITIAL_MILESTONE_25 = "n25f6y";
    static constexpr const char* AD_INTERSTITIAL_MILESTONE_50 = "n50g1z";
    static constexpr const char* AD_INTERSTITIAL_MILESTONE_100 = "n1h0x9";
    static constexpr const char* OPEN_SILVER_CHEST = "o5s2lv";
    static constexpr const char* OPEN_GOLD_CHEST = "o7g4ld";
    static constexpr const char* REACH_PLAYER_LEVEL_2 = "l2p8aa";
    static constexpr const char* REACH_PLAYER_LEVEL_3 = "l3p8bb";
    static constexpr const char* REACH_PLAYER_LEVEL_4 = "l4p8cc";
    static constexpr const char* REACH_PLAYER_LEVEL_5 = "l5p8dd";
    static constexpr const char* REACH_PLAYER_LEVEL_6 = "l6p8ee";
    static constexpr const char* REACH_PLAYER_LEVEL_7 = "l7p8ff";
    static constexpr const char* REACH_BATTLE_PASS_LEVEL_3 = "bp3k1a";
    static constexpr const char* REACH_BATTLE_PASS_LEVEL_5 = "bp5k2b";
    static constexpr const char* REACH_BATTLE_PASS_LEVEL_7 = "bp7k3c";
    static constexpr const char* REACH_BATTLE_PASS_LEVEL_10 = "bp10k4";
    static constexpr const char* REACH_BATTLE_PASS_LEVEL_15 = "bp15k5";
    static constexpr const char* REACH_BATTLE_PASS_LEVEL_20 = "bp20k6";
    static constexpr const char* SPEND_COINS = "sc0i9n";
    static constexpr const char* SPEND_GEMS = "sg3e7m";
    static constexpr const char* UNLOCK_ROYALE_MODE = "ur0y4l";
    static constexpr const char* UNLOCK_GOLD_RUSH_MODE = "ug0l5d";

    static const std::map<AdTypeCategory, std::map<int32_t, std::string>>& adMilestoneTokens();
    static const std::map<int32_t, std::string>& reachPlayerLevelTokens();
    static const std::map<int32_t, std::string>& reachBattlePassLevelTokens();
    static const std::map<std::string, std::string>& openChestTokens();
    static const std::map<std::string, std::string>& currencySpentTokens();
    static const std::map<std::string, std::string>& unlockGameModeTokens();
};

}  // namespace brenmoor
