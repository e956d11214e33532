#pragma once
// The task board: a fixed row of slots, each holding one task drawn from a weighted bucket
// that the player's progress chooses. A task counts up to its target and is cashed in for its
// rewards, or discarded, which puts the slot on a cooldown that cash or an advert can skip.
// Every change is applied here first and then reported through the item validation service.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/time/DateTime.h"
#include "data/costs/Appointment.h"
#include "data/items/BaseItem.h"
#include "data/items/Bucket.h"
#include "data/items/ItemDescription.h"
#include "data/items/ItemNodes.h"
#include "data/items/RequirementGroup.h"
#include "data/items/TypedMessageBases.h"
#include "engine/Event.h"

namespace brenmoor {

class IGameEventMessage;
class IItemValidationService;
class LocalUser;
class TaskBoardItem;
class TasksBucketItem;
class TasksBucketItemDescription;

// A count reported for one task (by the match server, or counted by the offline one).
struct TaskProgress {
    int32_t count = 0;
    // The task description's id.
    int32_t id = 0;

    TaskProgress() = default;
    explicit TaskProgress(int32_t id_) : id(id_) {}
    TaskProgress(int32_t id_, int32_t count_) : count(count_), id(id_) {}
    // Saturates.
    void IncrementCount() {
        if (count < INT32_MAX) ++count;
    }
};

class TaskNode : public JsonNode {
public:
    int32_t id = 0;
    int32_t count = 0;
    BRENMOOR_REFLECT(TaskNode, JsonNode, id, count)
};
BRENMOOR_REGISTER(TaskNode)

class TaskSlotNode : public JsonNode {
public:
    // Absent for a free slot.
    std::unique_ptr<TaskNode> task;
    std::unique_ptr<AppointmentNode> appointment;
    BRENMOOR_REFLECT(TaskSlotNode, JsonNode, task, appointment)
};
BRENMOOR_REGISTER(TaskSlotNode)

class TaskBoardItemNode : public ItemNode {
public:
    std::optional<std::vector<std::unique_ptr<TaskSlotNode>>> slots;
    BRENMOOR_REFLECT(TaskBoardItemNode, ItemNode, slots)
};
BRENMOOR_REGISTER(TaskBoardItemNode)

// A task on the board: its description and its count (0 to the target).
class Task {
public:
    Task() = default;
    explicit Task(const TaskDescription* taskDescription) : taskDescription(taskDescription) {}

    const TaskDescription* taskDescription = nullptr;
    int32_t count = 0;

    int32_t target() const { return taskDescription != nullptr ? taskDescription->count : 0; }
    bool CanComplete() const { return taskDescription != nullptr && count >= target(); }
    // When complete: the rewards are drawn for the user and applied at once, in order.
    bool TryComplete(LocalUser& user, std::vector<std::shared_ptr<const Reward>>& rewards) const;
    // Adds the record's count when it names this task; never beyond the target.
    bool TryAddTaskProgress(const TaskProgress& progress);
    // Adds n, kept within [0, target].
    void Progress(int64_t n);
    // One step when the description accepts the message and the target is not reached.
    bool TryProgress(const IGameEventMessage& message);
    // Count over target.
    float GetProgress() const;
    // "count/target".
    std::string GetProgressText() const;
    std::unique_ptr<TaskNode> WriteSaveData() const;
    void ReadSaveData(const TaskNode& node);
};

// One bucket a slot may draw from, while its requirements hold.
struct TaskSlotBucketEntryDescription {
    const TasksBucketItemDescription* bucket = nullptr;
    RequirementGroup requirementGroup;

    bool AreRequirementsSatisfied(const IRequirementContext& context) const {
        return requirementGroup.IsSatisfied(context);
    }
    BRENMOOR_STRUCT(TaskSlotBucketEntryDescription, bucket, requirementGroup)
};

struct TaskSlotDescription {
    // In order of preference.
    std::vector<TaskSlotBucketEntryDescription> buckets;

    // The bucket of the first entry whose requirements hold; none.
    const TasksBucketItemDescription* GetTasksBucket(const IRequirementContext& context) const;
    BRENMOOR_STRUCT(TaskSlotDescription, buckets)
};

// A weighted entry of a task bucket; its id is the task's.
class TaskBucketEntryDescription : public BucketEntryDescription {
public:
    const TaskDescription* task = nullptr;
    int32_t id() const override { return task != nullptr ? task->id : 0; }
    BRENMOOR_REFLECT(TaskBucketEntryDescription, BucketEntryDescription, task)
};
BRENMOOR_REGISTER(TaskBucketEntryDescription)

class TasksBucketItemDescription : public BucketItemDescription<TaskBucketEntryDescription> {
public:
    std::shared_ptr<BaseItem> CreateItem() const override;
    BRENMOOR_REFLECT(TasksBucketItemDescription, BucketItemDescription<TaskBucketEntryDescription>)
};
BRENMOOR_REGISTER(TasksBucketItemDescription)

class TasksBucketItemNode : public BucketItemNode {
public:
    BRENMOOR_REFLECT(TasksBucketItemNode, BucketItemNode)
};
BRENMOOR_REGISTER(TasksBucketItemNode)

class TasksBucketItem : public BucketItem<TaskBucketEntryDescription> {
public:
    using BucketItem::BucketItem;

    // The board whose groups are left out of the next draw (set for the draw).
    const TaskBoardItem* taskBoardItem = nullptr;

    // Leaves out entries whose group is on the board, then draws by weight until an available
    // task comes up; the last one tried when none is available; none when nothing was left.
    const TaskBucketEntryDescription* SelectEntry(
        const std::vector<const TaskBucketEntryDescription*>& candidates) override;

protected:
    std::unique_ptr<BucketItemNode> CreateItemNode() const override { return std::make_unique<TasksBucketItemNode>(); }
};

class TaskBoardItemDescription : public ItemDescription {
public:
    // One slot is made for each.
    std::vector<TaskSlotDescription> slots;
    // Seconds of the discard cooldown.
    int32_t skipCooldownDuration = 0;
    // The price of skipping the cooldown with cash, and the advert threshold.
    const AppointmentCostDescription* skipCostDescription = nullptr;
    // The advert provider group of the cooldown skip.
    int32_t skipCooldownAdProvider = 0;
    int32_t removeAdsMinUsdPriceTier = 4899;

    // As the video-advert description of the cooldown skip.
    static constexpr int32_t analyticsType = 7;  // skipQuest
    int32_t adProviderGroup() const { return skipCooldownAdProvider; }

    std::shared_ptr<BaseItem> CreateItem() const override;
    BRENMOOR_REFLECT(TaskBoardItemDescription, ItemDescription, slots, skipCooldownDuration, skipCostDescription,
                     skipCooldownAdProvider, removeAdsMinUsdPriceTier)
};
BRENMOOR_REGISTER(TaskBoardItemDescription)

class TaskSlot {
public:
    TaskSlot() = default;
    TaskSlot(TaskBoardItem* taskBoardItem, const TaskSlotDescription* description, float skipCooldownDuration)
        : taskBoardItem(taskBoardItem), cooldownAppointment(skipCooldownDuration), description(description) {}
    virtual ~TaskSlot() = default;

    std::optional<Task> task;
    TaskBoardItem* taskBoardItem = nullptr;
    Appointment cooldownAppointment;
    const TaskSlotDescription* description = nullptr;

    bool IsFree() const { return !task.has_value(); }
    // The task's description id; 0 for a free slot.
    int32_t taskDescriptionId() const;
    bool IsTaskAvailable(DateTime now) const { return task.has_value() && !IsCooldownActive(now); }
    bool CanTaskProgress(DateTime now) const { return IsTaskAvailable(now) && task->count < task->target(); }
    virtual bool CanTaskProgress(DateTime now, const IGameEventMessage& message) const;
    bool HasTaskGroupId(int32_t groupId) const;
    bool IsCooldownActive(DateTime now) const { return cooldownAppointment.IsActive(now); }
    bool CanSkipCooldownWithAd(DateTime now) const;
    std::optional<DateTime> GetCooldownCompleteTime() const { return cooldownAppointment.GetCompleteTime(); }
    float GetCooldownTimeLeft(DateTime now) const { return cooldownAppointment.GetTimeLeft(now); }
    std::optional<CostsDescription> GetSkipCooldownCosts(DateTime now) const;

    // Only for a free slot: draws a task from the slot's bucket. A slot that finds no bucket or
    // no drawable entry stays free (false, no bucket item).
    bool TryStartTask(TasksBucketItem*& bucketItem);
    // The task must be available and complete: its rewards are applied, and a replacement is
    // drawn.
    bool TryCompleteTask(DateTime now, std::vector<std::shared_ptr<const Reward>>& rewards,
                         TasksBucketItem*& bucketItem);
    // The task must be available and below its target: a replacement is drawn and the cooldown
    // restarts from now.
    bool TryDiscardTask(DateTime now, TasksBucketItem*& bucketItem);
    bool TrySkipTaskCooldown(DateTime now, std::vector<ResourceCostDescription>& deductedCosts);
    bool TrySkipTaskCooldownWithAd(DateTime now);
    void SendCooldownSkippedAnalyticsEvent(float timeRemaining, bool adSkipped,
                                           const std::vector<ResourceCostDescription>& costs) const;

    std::unique_ptr<TaskSlotNode> WriteSaveData() const;
    void ReadSaveData(const TaskSlotNode& node);

private:
    const AppointmentCostDescription* skipCostDescription() const;
};

// An analytics record of the board; the economy connects `sink` to the analytics suite.
struct TaskAnalyticsEvent {
    // "questComplete", "questDiscarded" or "questTimerSkipped".
    std::string rewardName;
    std::map<std::string, std::string> parameters;
    std::vector<std::shared_ptr<const Reward>> rewards;
    std::vector<ResourceCostDescription> costs;

    void Send() const;
    static std::function<void(const TaskAnalyticsEvent&)>& sink();
};

class TaskBoardItem : public BaseItem {
public:
    explicit TaskBoardItem(const ItemDescription* itemDescription);

    engine::Event<const Task&> TaskProgressEvent;
    engine::Event<> TaskCompleteEvent;

    // One per slot description, in order; a slot's index is its slot id.
    std::vector<std::shared_ptr<TaskSlot>> slots;

    const TaskBoardItemDescription* taskBoardItemDescription() const {
        return dynamic_cast<const TaskBoardItemDescription*>(itemDescription());
    }
    // The index of the slot on this board; -1 for another.
    int32_t SlotId(const TaskSlot& slot) const;

    void StartTask(TaskSlot& slot);
    void CompleteTask(TaskSlot& slot, DateTime now, std::vector<std::shared_ptr<const Reward>>& rewards);
    void DiscardTask(TaskSlot& slot, DateTime now);
    bool TrySkipTaskCooldown(TaskSlot& slot, DateTime now);
    void SkipTaskCooldownWithAd(TaskSlot& slot, DateTime now);
    // A record for a task no slot holds changes nothing (logged).
    void TryAddTaskProgress(const TaskProgress& progress, DateTime now);
    void TryProgressTasks(const IGameEventMessage& message, DateTime now);
    bool HasTaskGroupId(int32_t groupId) const;

    // The service the board reports to: the given one, else the current one.
    IItemValidationService* validationService = nullptr;

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
    void ReadSaveDataImpl(const ItemNode& node) override;

private:
    IItemValidationService* Service() const;
    static void SendTaskAnalyticsEvent(const std::string& rewardName, const TaskDescription* task,
                                       const std::vector<std::shared_ptr<const Reward>>& rewards);
};

}  // namespace brenmoor
