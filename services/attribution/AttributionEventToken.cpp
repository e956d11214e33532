#include "services/attribution/AttributionEventToken.h"

namespace brenmoor {

using Token = AttributionEventToken;

const std::map<AdTypeCategory, std::map<int32_t, std::string>>& AttributionEventToken::adMilestoneTokens() {
    static const std::map<AdTypeCategory, std::map<int32_t, std::string>> tokens = {
        {AdTypeCategory::Rewarded,
         {{10, Token::AD_REWARDED_MILESTONE_10},
          {25, Token::AD_REWARDED_MILESTONE_25},
          {50, Token::AD_REWARDED_MILESTONE_50},
          {100, Token::AD_REWARDED_MILESTONE_100}}},
        {AdTypeCategory::Interstitial,
         {{10, Token::AD_INTERSTITIAL_MILESTONE_10},
          {25, Token::AD_INTERSTITIAL_MILESTONE_25},
          {50, Token::AD_INTERSTITIAL_MILESTONE_50},
          {100, Token::AD_INTERSTITIAL_MILESTONE_100}}}};
    return tokens;
}

const std::map<int32_t, std::string>& AttributionEventToken::reachPlayerLevelTokens() {
    static const std::map<int32_t, std::string> tokens = {
        {2, Token::REACH_PLAYER_LEVEL_2}, {3, Token::REACH_PLAYER_LEVEL_3}, {4, Token::REACH_PLAYER_LEVEL_4},
        {5, Token::REACH_PLAYER_LEVEL_5}, {6, Token::REACH_PLAYER_LEVEL_6}, {7, Token::REACH_PLAYER_LEVEL_7}};
    return tokens;
}

const std::map<int32_t, std::string>& AttributionEventToken::reachBattlePassLevelTokens() {
    static const std::map<int32_t, std::string> tokens = {
        {3, Token::REACH_BATTLE_PASS_LEVEL_3},   {5, Token::REACH_BATTLE_PASS_LEVEL_5},
        {7, Token::REACH_BATTLE_PASS_LEVEL_7},   {10, Token::REACH_BATTLE_PASS_LEVEL_10},
        {15, Token::REACH_BATTLE_PASS_LEVEL_15}, {20, Token::REACH_BATTLE_PASS_LEVEL_20}};
    return tokens;
}

const std::map<std::string, std::string>& AttributionEventToken::openChestTokens() {
    static const std::map<std::string, std::string> tokens = {{"Silver", Token::OPEN_SILVER_CHEST},
                                                              {"Gold", Token::OPEN_GOLD_CHEST}};
    return tokens;
}

const std::map<std::string, std::string>& AttributionEventToken::currencySpentTokens() {
    static const std::map<std::string, std::string> tokens = {{"Coin", Token::SPEND_COINS}, {"Gem", Token::SPEND_GEMS}};
    return tokens;
}

const std::map<std::string, std::string>& AttributionEventToken::unlockGameModeTokens() {
    static const std::map<std::string, std::string> tokens = {{"DaruzIdezaz", Token::UNLOCK_ROYALE_MODE},
                                                              {"DeathMatch", Token::UNLOCK_GOLD_RUSH_MODE}};
    return tokens;
}

}  // namespace brenmoor
