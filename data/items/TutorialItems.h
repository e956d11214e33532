#pragma once
// The tutorials as configuration, and the item that records which ones the player completed.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/descriptions/Description.h"
#include "data/items/BaseItem.h"
#include "data/items/ItemDescription.h"
#include "data/items/ItemNodes.h"
#include "data/items/RequirementGroup.h"
#include "data/items/Rewards.h"

namespace brenmoor {

class IRequirementContext;
class LevelDescription;
class LocalUser;

// One tutorial: offered in a context where its requirements hold, rewarded on its first
// completion, followed by its next tutorial. A plain one starts nothing.
class TutorialDescription : public Description {
public:
    Requirements requirements;
    RewardsDescription rewards;
    const TutorialDescription* nextTutorial = nullptr;
    // Completing it is reported to the install-attribution service.
    bool notifyAdjust = false;

    bool AreRequirementsSatisfied(const IRequirementContext& context) const {
        return requirements.IsSatisfied(context);
    }
    std::vector<std::shared_ptr<const Reward>> CreateRewards(const LocalUser& localUser) const {
        return rewards.CreateRewards(localUser);
    }

    BRENMOOR_REFLECT(TutorialDescription, Description, requirements, rewards, nextTutorial, notifyAdjust)
};
BRENMOOR_REGISTER(TutorialDescription)

// Played as a match on its own level against the tutorial server.
class LevelTutorialDescription : public TutorialDescription {
public:
    // The level, linked by id; read through levelDescription().
    const Description* tutorialLevelDescription = nullptr;

    // The level description of the linked id, looked up in the database on each use; none
    // when the link is empty or the database has no level of that id.
    const LevelDescription* levelDescription() const;

    BRENMOOR_REFLECT(LevelTutorialDescription, TutorialDescription, tutorialLevelDescription)
};
BRENMOOR_REGISTER(LevelTutorialDescription)

// An overlay over the menus: the template's root carries the tutorial's script.
class PrefabTutorialDescription : public TutorialDescription {
public:
    // Template address (empty: none).
    std::string prefabReference;

    BRENMOOR_REFLECT(PrefabTutorialDescription, TutorialDescription, prefabReference)
};
BRENMOOR_REGISTER(PrefabTutorialDescription)

class TutorialStateItemNode : public ItemNode {
public:
    std::optional<std::vector<int32_t>> completedIds;
    BRENMOOR_REFLECT(TutorialStateItemNode, ItemNode, completedIds)
};
BRENMOOR_REGISTER(TutorialStateItemNode)

class TutorialStateItemDescription : public ItemDescription {
public:
    std::shared_ptr<BaseItem> CreateItem() const override;
    BRENMOOR_REFLECT(TutorialStateItemDescription, ItemDescription)
};
BRENMOOR_REGISTER(TutorialStateItemDescription)

class TutorialStateItem : public BaseItem {
public:
    using BaseItem::BaseItem;
    // Completed tutorials' ids, in completion order.
    std::vector<int32_t> completedIds;
    bool IsCompleted(const TutorialDescription* tutorial) const;
    void Add(const TutorialDescription& tutorial) { completedIds.push_back(tutorial.id); }

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
    void ReadSaveDataImpl(const ItemNode& node) override;
};

}  // namespace brenmoor
