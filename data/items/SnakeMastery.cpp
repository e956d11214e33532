/*
 * Moves a skin up a ladder of levels by adding experience and then trading a level's threshold for
 * the next level, one step per call. The description holds the ladder and answers lookups by level
 * number; the component points at its current entry there and keeps the experience left over.
 * Experience may pass the current threshold, so several levels can be earned before LevelUp is
 * called for them. The node extension applies the same cap straight to saved data, without
 * building an item.
 */
#include "data/items/SnakeMastery.h"

#include <algorithm>
#include <limits>

#include "data/items/ItemDescription.h"
#include "data/saves/ItemNodeExtensions.h"

namespace brenmoor {

namespace {
int32_t Clamp32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
}  // namespace

const SnakeMasteryLevelDescription* SnakeMasteryComponentDescription::GetLevelDescription(int32_t level) const {
    // Matches the stored number, not the position; with repeated numbers the first entry wins. The
    // pointer leads into `levels`, so that vector must not change while a component holds it.
    for (const SnakeMasteryLevelDescription& l : levels)
        if (l.level == level) return &l;
    return nullptr;
}

std::vector<const SnakeMasteryLevelDescription*> SnakeMasteryComponentDescription::GetMasteryLevels(
    int32_t masteryLevel) const {
    std::vector<const SnakeMasteryLevelDescription*> out;
    for (const SnakeMasteryLevelDescription& l : levels)
        if (l.masteryLevel == masteryLevel) out.push_back(&l);
    return out;
}

bool SnakeMasteryComponentDescription::HasResourceReward(int32_t itemId) const {
    for (const SnakeMasteryLevelDescription& l : levels)
        if (l.rewards.FindResourceReward(itemId) != nullptr) return true;
    return false;
}

int32_t SnakeMasteryComponentDescription::GetMaxExp(int32_t level) const {
    int64_t total = 0;
    // Bounded by the ladder's length, so a ladder with repeated numbers cannot loop.
    for (size_t step = 0; step <= levels.size(); ++step) {
        const SnakeMasteryLevelDescription* l = GetLevelDescription(level);
        if (l == nullptr) break;
        // With thresholds 100, 200 and 300 for levels 1 to 3, starting at level 2 gives 200 + 300
        // = 500. A negative threshold counts as 0.
        total += std::max(0, l->exp);
        if (level == INT32_MAX) break;
        ++level;
    }
    return Clamp32(total);
}

std::unique_ptr<ItemComponent> SnakeMasteryComponentDescription::CreateItemComponent() const {
    return std::make_unique<SnakeMasteryComponent>(this);
}

SnakeMasteryComponent::SnakeMasteryComponent(const SnakeMasteryComponentDescription* componentDescription)
    : ItemComponent(componentDescription) {
    // A ladder without a level 1 leaves the pointer null, which level() reports as 0 and GetMaxExp
    // as a cap of 0.
    if (componentDescription != nullptr) levelDescription = componentDescription->GetLevelDescription(1);
}

int32_t SnakeMasteryComponent::GetMaxExp() const {
    return levelDescription != nullptr ? masteryDescription()->GetMaxExp(levelDescription->level) : 0;
}

void SnakeMasteryComponent::AddExp(int32_t amount) {
    if (amount <= 0) return;
    // The sum is made in 64 bits so that it cannot overflow before the cap is applied.
    exp = Clamp32(std::min<int64_t>(static_cast<int64_t>(exp) + amount, GetMaxExp()));
}

float SnakeMasteryComponent::GetLevelProgress() const {
    if (levelDescription == nullptr || levelDescription->exp == 0) return 1.0f;
    return static_cast<float>(exp) / static_cast<float>(levelDescription->exp);
}

// Compares with the last entry by address, while CanLevelUp looks for the next number; the two
// agree only while the ladder is in ascending order.
bool SnakeMasteryComponent::IsMaxLevel() const { return masteryDescription()->IsLastLevel(levelDescription); }

int32_t SnakeMasteryComponent::GetTotalExp() const {
    int64_t total = exp;
    const int32_t current = level();
    for (const SnakeMasteryLevelDescription& l : masteryDescription()->levels)
        if (l.level >= 1 && l.level < current) total += l.exp;
    return Clamp32(total);
}

bool SnakeMasteryComponent::CanLevelUp() const {
    // The top level keeps its experience: without a next entry the answer is false, however much
    // has been gathered.
    return levelDescription != nullptr && exp >= levelDescription->exp &&
           masteryDescription()->GetNextLevelDescription(levelDescription->level) != nullptr;
}

const SnakeMasteryLevelDescription* SnakeMasteryComponent::LevelUp() {
    if (!CanLevelUp()) return nullptr;
    // The old entry is held because its threshold is subtracted after the pointer has moved on.
    // With 250 experience and a threshold of 100 at level 1, level 2 begins with 150.
    const SnakeMasteryLevelDescription* left = levelDescription;
    levelDescription = masteryDescription()->GetNextLevelDescription(left->level);
    exp = Clamp32(static_cast<int64_t>(exp) - left->exp);
    return left;
}

std::unique_ptr<JsonNode> SnakeMasteryComponent::WriteSaveData() {
    auto node = std::make_unique<SnakeMasteryComponentNode>();
    node->level = level();
    node->exp = exp;
    return node;
}

void SnakeMasteryComponent::ReadSaveData(const JsonNode& node) {
    auto* n = dynamic_cast<const SnakeMasteryComponentNode*>(&node);
    if (n == nullptr) return;
    if (const SnakeMasteryLevelDescription* l = masteryDescription()->GetLevelDescription(n->level))
        levelDescription = l;
    exp = n->exp;
}

bool SnakeSkinItemNodeExtensions::AddSnakeMasteryExp(ItemNode& skinNode, int32_t exp) {
    const ItemDescription* skin = FindItemDescription(skinNode.id);
    const auto* mastery =
        skin != nullptr ? skin->FindComponentDescription<SnakeMasteryComponentDescription>() : nullptr;
    if (mastery == nullptr) return false;
    auto* component = ItemNodeExtensions::FindComponent<SnakeMasteryComponentNode>(skinNode);
    if (component == nullptr)
        component = dynamic_cast<SnakeMasteryComponentNode*>(ItemNodeExtensions::AddComponent(skinNode, *mastery));
    if (component == nullptr) return false;
    // The component is tied to the skin's ladder by id, whether it was found or just added.
    component->id = mastery->id;
    // An amount of 0 or less adds nothing, yet the component node has been made and the result is
    // still true.
    if (exp > 0)
        component->exp = Clamp32(
            std::min<int64_t>(static_cast<int64_t>(component->exp) + exp, mastery->GetMaxExp(component->level)));
    return true;
}

}  // namespace brenmoor
