#pragma once
// Asking the player to rate the game at good moments: the triggers that say when, the ladder
// of waits after each answered prompt, and the item that remembers the answers.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/GameEventMessages.h"
#include "core/events/GameMode.h"
#include "core/time/DateTime.h"
#include "data/costs/Appointment.h"
#include "data/items/BaseItem.h"
#include "data/items/ItemDescription.h"
#include "data/items/ItemNodes.h"

namespace brenmoor {

class IItemValidationService;
class SnakeSkinItemDescription;

class RateAppTrigger {
public:
    virtual ~RateAppTrigger() = default;
    // True: the moment has come.
    virtual bool NotifyMessage(const IGameEventMessage& message) const = 0;
};

// Answers false for messages of other kinds.
template <typename T>
class TypedRateAppTrigger : public RateAppTrigger {
public:
    bool NotifyMessage(const IGameEventMessage& message) const override {
        const T* typed = dynamic_cast<const T*>(&message);
        return typed != nullptr && NotifyMessageImpl(*typed);
    }

protected:
    virtual bool NotifyMessageImpl(const T& message) const = 0;
};

// A chest gave a snake skin other than the ignored one.
struct RateAppChestOpenSnakeTrigger : TypedRateAppTrigger<CompleteChestSummaryMessage> {
    const SnakeSkinItemDescription* ignoreSnake = nullptr;
    BRENMOOR_STRUCT(RateAppChestOpenSnakeTrigger, ignoreSnake)
protected:
    bool NotifyMessageImpl(const CompleteChestSummaryMessage& message) const override;
};

// A task of one of the difficulties was completed.
struct RateAppCompleteTaskTrigger : TypedRateAppTrigger<CompleteTaskMessage> {
    std::vector<std::string> difficulties;
    BRENMOOR_STRUCT(RateAppCompleteTaskTrigger, difficulties)
protected:
    bool NotifyMessageImpl(const CompleteTaskMessage& message) const override;
};

// A match of the mode ended with a final rank of at most minRank.
struct RateAppMatchEndRankTrigger : TypedRateAppTrigger<MatchEndMessage> {
    GameMode gameMode = GameMode::EndlessMode;
    int32_t minRank = 0;
    BRENMOOR_STRUCT(RateAppMatchEndRankTrigger, gameMode, minRank)
protected:
    bool NotifyMessageImpl(const MatchEndMessage& message) const override;
};

// A match of the mode ended with at least that many pellets collected.
struct RateAppMatchEndPelletTrigger : TypedRateAppTrigger<MatchEndMessage> {
    GameMode gameMode = GameMode::EndlessMode;
    uint32_t pellets = 0;
    BRENMOOR_STRUCT(RateAppMatchEndPelletTrigger, gameMode, pellets)
protected:
    bool NotifyMessageImpl(const MatchEndMessage& message) const override;
};

// A match of any mode granted a reward of the item.
struct RateAppMatchEndRewardTrigger : TypedRateAppTrigger<MatchEndMessage> {
    const ItemDescription* item = nullptr;
    BRENMOOR_STRUCT(RateAppMatchEndRewardTrigger, item)
protected:
    bool NotifyMessageImpl(const MatchEndMessage& message) const override;
};

struct RateAppStateDescription {
    // Seconds to wait after a prompt in this state.
    float cooldown = 0.0f;
    // The state applies from this many answered prompts.
    int32_t minTriggerCount = 0;
    bool allowDismissForever = false;
    BRENMOOR_STRUCT(RateAppStateDescription, cooldown, minTriggerCount, allowDismissForever)
};

class RateAppItemDescription : public ItemDescription {
public:
    std::vector<RateAppChestOpenSnakeTrigger> chestOpenSnakeTriggers;
    std::vector<RateAppCompleteTaskTrigger> completeTaskTriggers;
    std::vector<RateAppMatchEndRankTrigger> matchEndRankTriggers;
    std::vector<RateAppMatchEndPelletTrigger> matchEndPelletTriggers;
    std::vector<RateAppMatchEndRewardTrigger> matchEndRewardTriggers;
    // In ascending minTriggerCount.
    std::vector<RateAppStateDescription> states;

    // Every trigger, in the order of the five lists; built on first use.
    const std::vector<const RateAppTrigger*>& triggers() const;
    std::shared_ptr<BaseItem> CreateItem() const override;

    BRENMOOR_REFLECT(RateAppItemDescription, ItemDescription, chestOpenSnakeTriggers, completeTaskTriggers,
                     matchEndRankTriggers, matchEndPelletTriggers, matchEndRewardTriggers, states)

private:
    mutable std::optional<std::vector<const RateAppTrigger*>> triggers_;
    BRENMOOR_NOT_FIELDS(RateAppItemDescription, triggers_)
};
BRENMOOR_REGISTER(RateAppItemDescription)

class RateAppItemNode : public ItemNode {
public:
    int32_t triggerCount = 0;
    std::unique_ptr<AppointmentNode> cooldown;
    bool isDismissedForever = false;
    BRENMOOR_REFLECT(RateAppItemNode, ItemNode, triggerCount, cooldown, isDismissedForever)
};
BRENMOOR_REGISTER(RateAppItemNode)

class RateAppItem : public BaseItem {
public:
    using BaseItem::BaseItem;

    int32_t triggerCount = 0;
    Appointment cooldown;
    bool isDismissedForever = false;

    const RateAppItemDescription* rateAppItemDescription() const {
        return dynamic_cast<const RateAppItemDescription*>(itemDescription());
    }
    // Not when dismissed forever, nor while the cooldown runs.
    bool CanShowRateApp(DateTime now) const { return !isDismissedForever && !cooldown.IsActive(now); }
    // The last state whose minTriggerCount the count has reached; else the first; none
    // without states.
    const RateAppStateDescription* GetCurrentState() const;
    // Sends the answer, counts it and starts the wait of the state the new count reaches.
    void DismissRateApp(DateTime now, bool forever, IItemValidationService* validationService);

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
    void ReadSaveDataImpl(const ItemNode& node) override;
};

}  // namespace brenmoor
