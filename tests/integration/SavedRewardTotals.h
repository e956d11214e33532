#pragma once
// What an offline save holds of a reward the rewards screen names ("granted 266 PlayerLevel"),
// as a sum that the level-ups of the screens after it do not change: a resource's count (one
// per item for items that do not stack), with the experience of the levels passed for the
// player level and of the levels taken for the pass, or the whole mastery experience of every
// skin (a match grants it to the equipped one).
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "data/descriptions/BattlePassDescriptions.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/ItemDescription.h"
#include "data/items/ItemNodes.h"
#include "data/items/MetaDescriptions.h"
#include "data/items/PlayerItems.h"
#include "data/items/Rewards.h"
#include "data/items/SnakeMastery.h"
#include "data/saves/GameSaveNode.h"
#include "data/saves/ItemNodeExtensions.h"
#include "data/saves/JsonGameSerializer.h"

namespace brenmoor::testing::saved_rewards {

struct ShownReward {
    int64_t count = 0;
    std::string name;
};

// The rewards a run printed as granted, in order.
inline std::vector<ShownReward> GrantedLines(const std::string& output) {
    static const std::regex line(R"(offline match: granted (\d+) (\S+))");
    std::vector<ShownReward> shown;
    for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it)
        shown.push_back({std::stoll((*it)[1].str()), (*it)[2].str()});
    return shown;
}

// The save file as the game reads it; none when it is missing, torn or unusable.
inline std::unique_ptr<GameSaveNode> ReadSave(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    std::string first;
    std::getline(in, first);
    std::unique_ptr<GameSaveNode> node;
    if (!JsonGameSerializer<GameSaveNode>::ReadGameSaveJson(first, node)) return nullptr;
    return node;
}

// None for a name the database does not know.
inline std::optional<int64_t> SavedTotal(const GameSaveNode& save, const std::string& rewardName) {
    if (save.user == nullptr || !save.user->items) return std::nullopt;
    DescriptionDatabase& db = DescriptionDatabase::instance();
    int64_t total = 0;
    if (rewardName == SnakeMasteryReward::NAME) {
        for (const auto& item : *save.user->items) {
            if (!item) continue;
            const auto* mastery = ItemNodeExtensions::FindComponent<SnakeMasteryComponentNode>(*item);
            const auto* skin = db.FindDescription<ItemDescription>(item->id);
            if (mastery == nullptr || skin == nullptr) continue;
            total += mastery->exp;
            if (const auto* levels = skin->FindComponentDescription<SnakeMasteryComponentDescription>())
                for (const SnakeMasteryLevelDescription& level : levels->levels)
                    if (level.level >= 1 && level.level < mastery->level) total += level.exp;
        }
        return total;
    }
    // A name can stand for more than one item (a chest and the queued chest that opens into it):
    // the save holds whichever was granted.
    std::vector<const ItemDescription*> named;
    for (const ItemDescription& d :
         db.FindDescriptions<ItemDescription>([&rewardName](const ItemDescription& d) { return d.name == rewardName; }))
        named.push_back(&d);
    if (named.empty()) return std::nullopt;
    for (const auto& item : *save.user->items) {
        if (!item) continue;
        const ItemDescription* resource = nullptr;
        for (const ItemDescription* d : named)
            if (d->id == item->id) resource = d;
        if (resource == nullptr) continue;
        // A stack counts its count; an item of its own (a chest) counts one.
        const auto* stack = ItemNodeExtensions::FindComponent<StackableComponentNode>(*item);
        total += stack != nullptr ? stack->count : 1;
        const auto* levelNode = dynamic_cast<const PlayerLevelItemNode*>(item.get());
        const auto* levels = dynamic_cast<const PlayerLevelItemDescription*>(resource);
        if (levelNode != nullptr && levels != nullptr)
            for (const PlayerLevelDescription& level : levels->levels)
                if (level.level >= 1 && level.level < levelNode->level) total += level.exp;
        // A pass level taken spent its requirement from the pass experience.
        const auto* passNode = dynamic_cast<const BattlePassItemNode*>(item.get());
        const auto* pass = dynamic_cast<const BattlePassItemDescription*>(resource);
        if (passNode != nullptr && pass != nullptr)
            for (const BattlePassLevelDescription& level : pass->levels)
                if (level.level >= 1 && level.level < passNode->level) total += level.exp;
    }
    return total;
}

}  // namespace brenmoor::testing::saved_rewards
