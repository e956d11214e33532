#pragma once
// Achievements beyond their descriptions: the group that bundles the achievements of one kind,
// the order of the achievement screens, the snapshot a notification shows, and the item that
// carries the saved progress of every achievement.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/items/AchievementProgressNode.h"
#include "data/items/BaseItem.h"
#include "data/items/ItemDescription.h"
#include "data/items/ItemNodes.h"
#include "data/items/TypedMessageBases.h"

namespace brenmoor {

// One member of a group whose progress grew, with its progress before the change.
struct AchievementProgressRecord {
    Achievement* achievement = nullptr;
    int32_t previous = 0;
    bool operator==(const AchievementProgressRecord&) const = default;
};

class AchievementGroup {
public:
    AchievementGroup() = default;
    explicit AchievementGroup(std::vector<Achievement*> achievements) : achievements(std::move(achievements)) {}

    // In the order the manager gave them; not owned.
    std::vector<Achievement*> achievements;

    // The first achievement's name; empty without one.
    std::string name() const;
    // The first achievement of the list (the one the screens show); none without one.
    Achievement* availableAchievement() const { return achievements.empty() ? nullptr : achievements.front(); }

    bool Supports(const IGameEventMessage& message) const;
    // Every member adds what the message gives it, clamped; the members that grew, in group
    // order, each with its progress before the change. Empty when no member supports the message.
    std::vector<AchievementProgressRecord> TryProgress(const IGameEventMessage& message);
    void Reset();
};

class AchievementCompareUtils {
public:
    // Negative when a comes first: collectable ones, then uncollected, then by percentage (the
    // higher first while a is incomplete, the lower once it is complete), then by id (ascending,
    // descending once a is collected).
    static int CompareAchievements(const Achievement& a, const Achievement& b);
    // The groups' available achievements compared; a group without one comes last.
    static int CompareGroups(const AchievementGroup& groupA, const AchievementGroup& groupB);
};

// What a notification shows of an achievement, as it was when taken.
class AchievementSnapshot {
public:
    explicit AchievementSnapshot(const Achievement& achievement) { Update(achievement); }

    const Achievement* achievement = nullptr;
    int32_t progressValue = 0;
    float percentCompleted = 0.0f;
    bool isCompleted = false;
    std::string progress;

    void Update(const Achievement& source);
    int32_t id() const { return achievement->id(); }
    const std::string& name() const { return achievement->name(); }
    std::string detailText() const { return achievement->baseDescription().detailText(); }
    int32_t completeValue() const { return achievement->completeValue(); }
};

class AchievementItemNode : public ItemNode {
public:
    std::optional<std::vector<std::unique_ptr<AchievementNode>>> achievements;
    BRENMOOR_REFLECT(AchievementItemNode, ItemNode, achievements)
};
BRENMOOR_REGISTER(AchievementItemNode)

class AchievementItemDescription : public ItemDescription {
public:
    std::shared_ptr<BaseItem> CreateItem() const override;
    BRENMOOR_REFLECT(AchievementItemDescription, ItemDescription)
};
BRENMOOR_REGISTER(AchievementItemDescription)

class AchievementItem : public BaseItem {
public:
    using BaseItem::BaseItem;

    // By achievement description id.
    std::map<int32_t, std::unique_ptr<AchievementNode>> progress;

    // The saved node of the achievement; none.
    const AchievementNode* GetProgress(const AchievementDescription& description) const;

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
    // A second node of one id replaces nothing: the first one read stays.
    void ReadSaveDataImpl(const ItemNode& node) override;
};

class AchievementItemNodeExtensions {
public:
    // The node of the achievement in the item node, appended (from WriteSaveData) when missing.
    static AchievementNode& FindOrCreateAchievementNode(AchievementItemNode& itemNode, const Achievement& achievement);
};

}  // namespace brenmoor
