#pragma once
// The arena entities' object templates, built in code under the addresses the shipped
// descriptions name: the snake skin with its segments, egg and speed-up sparks, pellets, death pellets, kill coins and their collect effect, critters,
// the fire ball with its impacts, the death effect, the kill-coin burst with its coins, and
// the held power-ups' views. Registered once per engine, before anything loads them.

#include <string>
#include <vector>

namespace brenmoor {

struct EntityTemplateAddresses {
    static constexpr const char* DEATH_COINS = "Prefabs/DeathCoins";
    static constexpr const char* COIN = "Prefabs/DeathCoins/Coin";
    static constexpr const char* KILL_COIN = "Prefabs/DeathCoins/KillCoin";
    static constexpr const char* COIN_COLLECT = "Prefabs/DeathCoins/CoinCollect";
};

// Every address registered.
std::vector<std::string> RegisterEntityTemplates();

}  // namespace brenmoor
