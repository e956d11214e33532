#pragma once
// Our templates of the reveal: the reveal scene with its container, a chest model that opens
// (first "OpenFirst", then "Open", resting in "OpenIdle"), the reward cards of each kind, the
// summary's entries, and the snake-unlocked menu.
namespace brenmoor {

struct ItemContainerRevealTemplates {
    static constexpr const char* REVEAL_SCENE = "Prefabs/Chest/ChestRevealScene";
    static constexpr const char* CHEST_MODEL = "Prefabs/Chest/ChestModel";
    static constexpr const char* COMMON_ENTRY = "Prefabs/Chest/CommonChestRewardEntry";
    static constexpr const char* RARE_ENTRY = "Prefabs/Chest/RareChestRewardEntry";
    static constexpr const char* EPIC_ENTRY = "Prefabs/Chest/EpicChestRewardEntry";
    static constexpr const char* LEGENDARY_ENTRY = "Prefabs/Chest/LegendaryChestRewardEntry";
    static constexpr const char* POWERUP_ENTRY = "Prefabs/Chest/PowerupChestRewardEntry";
    static constexpr const char* DEFAULT_ENTRY = "Prefabs/Chest/DefaultChestRewardEntry";
    static constexpr const char* CONVERTED_ENTRY = "Prefabs/Chest/ConvertedChestRewardEntry";
    static constexpr const char* SUMMARY_ENTRY = "Prefabs/Chest/ChestSummaryEntry";
    static constexpr const char* CONVERTED_SUMMARY_ENTRY = "Prefabs/Chest/ConvertedRewardChestSummaryEntry";
    // One drawn part of the snake on the snake-unlocked menu.
    static constexpr const char* SNAKE_UNLOCKED_ENTRY = "Prefabs/Chest/ChestSnakeUnlockedSegmentEntry";
    // Seconds of the chest's opening and of a card's closing.
    static constexpr float OPEN_DURATION = 0.6f;
    static constexpr float CLOSE_DURATION = 0.25f;

    static void Register();
};

}  // namespace brenmoor
