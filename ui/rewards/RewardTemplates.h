#pragma once
// Our templates of the reward lists: the entries of each kind (a tile with the icon, the
// amount, the localised name, a boost button, and a pop-in as it appears) and the panel that
// lays them out in a row.
#include <glm/vec2.hpp>

namespace brenmoor {

namespace engine {
class GameObject;
}
class BattlePassExperienceBar;
class ClipAnimation;
class RewardEntry;
class RewardsPanel;

struct RewardTemplates {
    static constexpr const char* REWARD_ENTRY = "Prefabs/Rewards/RewardEntry";
    static constexpr const char* KILL_COIN_REWARD_ENTRY = "Prefabs/Rewards/KillCoinRewardEntry";
    static constexpr const char* PREMIUM_REWARD_ENTRY = "Prefabs/Rewards/PremiumRewardEntry";
    static constexpr const char* SNAKE_MASTERY_REWARD_ENTRY = "Prefabs/Rewards/SnakeMasteryRewardEntry";
    static constexpr const char* BATTLE_PASS_EXPERIENCE_ENTRY = "Prefabs/Rewards/BattlePassExperienceRewardEntry";
    static constexpr const char* PIGGY_BANK_REWARD_ENTRY = "Prefabs/Rewards/PiggyBankRewardEntry";
    static constexpr glm::vec2 ENTRY_SIZE{140.0f, 180.0f};
    static constexpr float ENTRY_SPACING = 14.0f;
    // Seconds of an entry's pop-in.
    static constexpr float APPEAR_DURATION = 0.25f;

    // Registers every entry template but the piggy bank's, which its own screens register.
    static void Register();
    // The tile of an entry already on `root`: its pop-in, icon well, amount, name and boost button.
    static void BuildEntryLook(engine::GameObject& root, RewardEntry& entry);
    // The appear animation of a button that comes in once the rewards are shown: the entries'
    // clip, played on demand.
    static ClipAnimation* AddAppearAnimation(engine::GameObject& root);
    // A rewards panel under `parent` with our entry templates, offering the boost of the
    // database's boost description when there is one.
    static RewardsPanel* BuildPanel(engine::GameObject& parent, glm::vec2 position, glm::vec2 size);
    // A battle pass experience bar of that width, its left edge at `position` from the anchor,
    // with its tooltip trigger.
    static BattlePassExperienceBar* BuildExperienceBar(engine::GameObject& parent, glm::vec2 anchor, glm::vec2 position,
                                                       float width);
};

}  // namespace brenmoor
