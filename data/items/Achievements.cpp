#include "data/items/Achievements.h"

#include <cmath>

namespace brenmoor {

namespace {

int Sign(float difference) { return difference < 0.0f ? -1 : (difference > 0.0f ? 1 : 0); }

}  // namespace

std::string AchievementGroup::name() const {
    const Achievement* first = availableAchievement();
    return first != nullptr ? first->name() : std::string();
}

bool AchievementGroup::Supports(const IGameEventMessage& message) const {
    for (const Achievement* achievement : achievements)
        if (achievement != nullptr && achievement->Supports(message)) return true;
    return false;
}

std::vector<AchievementProgressRecord> AchievementGroup::TryProgress(const IGameEventMessage& message) {
    std::vector<AchievementProgressRecord> grown;
    if (!Supports(message)) return grown;
    for (Achievement* achievement : achievements) {
        if (achievement == nullptr) continue;
        const int32_t previous = achievement->progressValue();
        const float added = achievement->CalculateProgression(message);
        const double sum = static_cast<double>(previous) + (std::isnan(added) ? 0.0 : static_cast<double>(added));
        achievement->progressValue(NumericConversions::TruncateToInt32Saturating(sum));
        if (achievement->progressValue() > previous) grown.push_back({achievement, previous});
    }
    return grown;
}

void AchievementGroup::Reset() {
    for (Achievement* achievement : achievements)
        if (achievement != nullptr) achievement->Reset();
}

int AchievementCompareUtils::CompareAchievements(const Achievement& a, const Achievement& b) {
    if (a.canBeCollected() != b.canBeCollected()) return a.canBeCollected() ? -1 : 1;
    if (a.rewardCollected != b.rewardCollected) return a.rewardCollected ? 1 : -1;
    const float pa = a.percentCompleted();
    const float pb = b.percentCompleted();
    if (pa != pb) return a.isCompleted() ? Sign(pa - pb) : Sign(pb - pa);
    if (a.id() == b.id()) return 0;
    const int ascending = a.id() < b.id() ? -1 : 1;
    return a.rewardCollected ? -ascending : ascending;
}

int AchievementCompareUtils::CompareGroups(const AchievementGroup& groupA, const AchievementGroup& groupB) {
    const Achievement* a = groupA.availableAchievement();
    const Achievement* b = groupB.availableAchievement();
    if (a == nullptr || b == nullptr) return a == b ? 0 : (a == nullptr ? 1 : -1);
    return CompareAchievements(*a, *b);
}

void AchievementSnapshot::Update(const Achievement& source) {
    achievement = &source;
    progressValue = source.progressValue();
    percentCompleted = source.percentCompleted();
    isCompleted = source.isCompleted();
    progress = source.progress();
}

std::shared_ptr<BaseItem> AchievementItemDescription::CreateItem() const {
    return std::make_shared<AchievementItem>(this);
}

const AchievementNode* AchievementItem::GetProgress(const AchievementDescription& description) const {
    const auto it = progress.find(description.id);
    return it != progress.end() ? it->second.get() : nullptr;
}

std::unique_ptr<ItemNode> AchievementItem::WriteSaveDataImpl() {
    auto node = std::make_unique<AchievementItemNode>();
    node->achievements.emplace();
    for (const auto& [id, saved] : progress) {
        if (saved == nullptr) continue;
        auto copy = std::make_unique<AchievementNode>();
        copy->id = saved->id;
        copy->progress = saved->progress;
        copy->collected = saved->collected;
        node->achievements->push_back(std::move(copy));
    }
    return node;
}

void AchievementItem::ReadSaveDataImpl(const ItemNode& node) {
    const auto* itemNode = dynamic_cast<const AchievementItemNode*>(&node);
    progress.clear();
    if (itemNode == nullptr || !itemNode->achievements) return;
    for (const auto& saved : *itemNode->achievements) {
        if (saved == nullptr || progress.count(saved->id) != 0) continue;
        auto copy = std::make_unique<AchievementNode>();
        copy->id = saved->id;
        copy->progress = saved->progress;
        copy->collected = saved->collected;
        progress.emplace(saved->id, std::move(copy));
    }
}

AchievementNode& AchievementItemNodeExtensions::FindOrCreateAchievementNode(AchievementItemNode& itemNode,
                                                                            const Achievement& achievement) {
    if (!itemNode.achievements) itemNode.achievements.emplace();
    for (const auto& saved : *itemNode.achievements)
        if (saved != nullptr && saved->id == achievement.id()) return *saved;
    itemNode.achievements->push_back(achievement.WriteSaveData());
    return *itemNode.achievements->back();
}

}  // namespace brenmoor
