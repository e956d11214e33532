/*
 * Connects the battle pass screens to the application through one shared set of hooks, and holds
 * their text and reward helpers. A hook that was not set gives a fallback: no manager and so no
 * local user, and the system's UTC time for the clock.
 */
#include "menus/battlepass/BattlePassScreenServices.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/localization/ILocalization.h"
#include "meta/BattlePassManager.h"

namespace brenmoor {

BattlePassScreenServices& BattlePassScreenServices::Get() {
    static BattlePassScreenServices services;
    return services;
}

BrenmoorLocalUser* BattlePassScreenServices::localUser() const {
    BattlePassManager* found = manager();
    return found != nullptr ? found->localUser() : nullptr;
}

DateTime BattlePassScreenServices::Now() const { return now ? now() : DateTime::UtcNow(); }

namespace battle_pass_text {

// The tokens go into the shared localization before the lookup, because the text is resolved
// against the tokens set there.
std::string Localized(const std::string& key, const std::vector<std::pair<std::string, std::string>>& tokens) {
    ILocalization* localization = ILocalization::instance();
    if (localization == nullptr) return key;
    for (const auto& [token, value] : tokens) localization->SetReplacementToken(token, value);
    return localization->GetWithReplacementTokens(key);
}

}  // namespace battle_pass_text

// Rewards that are null or have no item are dropped. Counts are summed in 64 bits and capped on
// the way out: 2,000,000,000 twice gives 2,147,483,647 instead of wrapping negative.
std::vector<std::shared_ptr<const Reward>> MergeRewardsByItem(const std::vector<std::shared_ptr<const Reward>>& rewards) {
    struct Group {
        const ItemDescription* item;
        int64_t count;
    };
    std::vector<Group> groups;
    for (const auto& reward : rewards) {
        if (reward == nullptr || reward->itemDescription() == nullptr) continue;
        const int32_t id = reward->itemDescription()->id;
        auto found = std::find_if(groups.begin(), groups.end(), [id](const Group& g) { return g.item->id == id; });
        if (found == groups.end())
            groups.push_back({reward->itemDescription(), reward->count});
        else
            found->count += reward->count;
    }
    std::vector<std::shared_ptr<const Reward>> merged;
    for (const Group& group : groups)
        merged.push_back(std::make_shared<ResourceReward>(
            group.item, static_cast<int32_t>(std::min<int64_t>(group.count, std::numeric_limits<int32_t>::max()))));
    return merged;
}

}  // namespace brenmoor
