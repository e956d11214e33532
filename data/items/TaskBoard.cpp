/*
 * Runs a board of slots whose tasks gather progress, pay rewards on completion and are replaced by
 * a weighted draw from a bucket chosen by the user's state. Calls enter at the board, which finds
 * the slot's index, lets the slot change its own state and afterwards reports to the validation
 * service. A slot lends the board to the bucket item for each draw, so that task groups already on
 * the board are left out. Saves match slots by position and tasks by description id, so the order
 * of a board's slots has to stay the same between saves.
 */
#include "data/items/TaskBoard.h"

#include <algorithm>
#include <typeinfo>

#include "core/events/GameEventMessages.h"
#include "core/events/GameEventMessenger.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/IItemValidationService.h"
#include "data/items/LocalUser.h"
#include "engine/Log.h"

namespace brenmoor {

// ---- Task ----

bool Task::TryComplete(LocalUser& user, std::vector<std::shared_ptr<const Reward>>& rewards) const {
    // Cleared before the check, so a refusal never leaves an earlier call's rewards in the list.
    rewards.clear();
    if (!CanComplete()) return false;
    // The same reward objects are applied and handed back, so the caller can report exactly what
    // was given. The task itself is not changed here; the slot drops it afterwards.
    rewards = taskDescription->rewards.CreateRewards(user);
    for (const auto& reward : rewards)
        if (reward != nullptr) reward->Apply(user);
    return true;
}

bool Task::TryAddTaskProgress(const TaskProgress& progress) {
    // The result says whether the progress was meant for this task, not whether the count moved: a
    // task already at its target still answers true.
    if (taskDescription == nullptr || progress.id != taskDescription->id) return false;
    Progress(progress.count);
    return true;
}

void Task::Progress(int64_t n) {
    // The lower limit of 0 is needed because std::clamp requires its upper bound not to be below
    // its lower one, which a negative target would break.
    const int64_t limit = std::max<int64_t>(0, target());
    // With a target of 10 and a count of 8, adding 5 gives 10 and adding -20 gives 0.
    count = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(count) + n, 0, limit));
}

bool Task::TryProgress(const IGameEventMessage& message) {
    // A task that has reached its target answers false, so a true result means one step was
    // offered to an unfinished task.
    if (taskDescription == nullptr || count >= target() || !taskDescription->CanProgress(message)) return false;
    Progress(1);
    return true;
}

float Task::GetProgress() const {
    const int32_t goal = target();
    // Avoids a division by zero; a task without a positive target shows as either full or empty.
    if (goal <= 0) return CanComplete() ? 1.0f : 0.0f;
    return static_cast<float>(count) / static_cast<float>(goal);
}

std::string Task::GetProgressText() const { return std::to_string(count) + "/" + std::to_string(target()); }

std::unique_ptr<TaskNode> Task::WriteSaveData() const {
    auto node = std::make_unique<TaskNode>();
    node->id = taskDescription != nullptr ? taskDescription->id : 0;
    node->count = count;
    return node;
}

void Task::ReadSaveData(const TaskNode& node) {
    // Going through Progress from 0 fits the saved count to the present target: a stored 50
    // becomes 20 if the target is now 20. The description must therefore be set before this call.
    count = 0;
    Progress(node.count);
}

// ---- descriptions ----

const TasksBucketItemDescription* TaskSlotDescription::GetTasksBucket(const IRequirementContext& context) const {
    // The order of the entries is their priority: the first one whose requirements hold decides,
    // even if a later one would fit too.
    for (const TaskSlotBucketEntryDescription& entry : buckets)
        if (entry.AreRequirementsSatisfied(context)) return entry.bucket;
    return nullptr;
}

std::shared_ptr<BaseItem> TasksBucketItemDescription::CreateItem() const {
    return std::make_shared<TasksBucketItem>(this);
}

std::shared_ptr<BaseItem> TaskBoardItemDescription::CreateItem() const { return std::make_shared<TaskBoardItem>(this); }

// ---- the bucket's draw ----

const TaskBucketEntryDescription* TasksBucketItem::SelectEntry(
    const std::vector<const TaskBucketEntryDescription*>& candidates) {
    // Works on a copy of the candidates, since entries are struck off as they turn out to be
    // unavailable.
    std::vector<const TaskBucketEntryDescription*> left;
    left.reserve(candidates.size());
    for (const TaskBucketEntryDescription* entry : candidates) {
        if (entry == nullptr || entry->task == nullptr) continue;
        // Keeps two tasks of one group off the board. This works only while a board is lent to the
        // item; without one, groups are not compared.
        if (taskBoardItem != nullptr && taskBoardItem->HasTaskGroupId(entry->task->groupId)) continue;
        left.push_back(entry);
    }
    if (left.empty()) return nullptr;
    // One context serves all the tries. Without an owner it is null, and the first entry drawn is
    // accepted unchecked.
    std::unique_ptr<IRequirementContext> context = owner != nullptr ? owner->GetDefaultRequirementContext() : nullptr;
    const TaskBucketEntryDescription* tried = nullptr;
    while (!left.empty()) {
        const TaskBucketEntryDescription* chosen = RandomUtils::PickRandomWeightable(left);
        // Weights of 0 throughout leave nothing to choose by weight: the first one is tried.
        if (chosen == nullptr) chosen = left.front();
        tried = chosen;
        if (context == nullptr || chosen->task->IsAvailable(*context)) return chosen;
        // Each refused entry leaves the list, so the loop ends after at most as many rounds as
        // there were entries.
        left.erase(std::find(left.begin(), left.end(), chosen));
    }
    // When no entry is available, the last one tried is returned instead of none. With B and C
    // left and both unavailable, drawing C and then B returns B, so a slot is still filled.
    return tried;
}

// ---- TaskSlot ----

int32_t TaskSlot::taskDescriptionId() const {
    return task && task->taskDescription != nullptr ? task->taskDescription->id : 0;
}

bool TaskSlot::CanTaskProgress(DateTime now, const IGameEventMessage& message) const {
    // The check without a message has to come first, because `task` is dereferenced right after
    // it.
    return CanTaskProgress(now) && task->taskDescription != nullptr && task->taskDescription->CanProgress(message);
}

bool TaskSlot::HasTaskGroupId(int32_t groupId) const {
    return task && task->taskDescription != nullptr && task->taskDescription->groupId == groupId;
}

const AppointmentCostDescription* TaskSlot::skipCostDescription() const {
    // The price belongs to the board's description, so all slots of one board share it. Null means
    // that no board or no price is known.
    const TaskBoardItemDescription* board =
        taskBoardItem != nullptr ? taskBoardItem->taskBoardItemDescription() : nullptr;
    return board != nullptr ? board->skipCostDescription : nullptr;
}

bool TaskSlot::CanSkipCooldownWithAd(DateTime now) const {
    return IsCooldownActive(now) && cooldownAppointment.CanSkipWithAd(now, skipCostDescription());
}

std::optional<CostsDescription> TaskSlot::GetSkipCooldownCosts(DateTime now) const {
    return cooldownAppointment.GetSkipCost(now, skipCostDescription());
}

bool TaskSlot::TryStartTask(TasksBucketItem*& bucketItem) {
    // Stays null unless a task is really drawn; callers use this to tell whether there is a new
    // task to report.
    bucketItem = nullptr;
    if (!IsFree() || description == nullptr || taskBoardItem == nullptr || taskBoardItem->owner == nullptr)
        return false;
    LocalUser& user = *taskBoardItem->owner;
    // The bucket is chosen anew at each start, so a change in the user's state can move a slot to
    // another bucket.
    std::unique_ptr<IRequirementContext> context = user.GetDefaultRequirementContext();
    const TasksBucketItemDescription* bucket = context != nullptr ? description->GetTasksBucket(*context) : nullptr;
    if (bucket == nullptr) {
        engine::Log::Warning(engine::Log::Format("[TaskSlot.TryStartTask] Slot {0} finds no bucket; it stays free",
                                                 taskBoardItem->SlotId(*this)));
        return false;
    }
    auto* item = user.FindOrCreateItem<TasksBucketItem>(*bucket);
    if (item == nullptr) return false;
    // The board is lent for this one draw, so that SelectEntry can see the groups in use, and is
    // taken back before any return.
    item->taskBoardItem = taskBoardItem;
    const TaskBucketEntryDescription* entry = item->PickNextEntry();
    item->taskBoardItem = nullptr;
    if (entry == nullptr || entry->task == nullptr) {
        engine::Log::Warning(
            engine::Log::Format("[TaskSlot.TryStartTask] Bucket {0} has no drawable task for slot {1}; it stays free",
                                bucket->id, taskBoardItem->SlotId(*this)));
        return false;
    }
    // Set only after every check has passed, so a failed start leaves the slot free.
    task = entry->task->CreateTask();
    bucketItem = item;
    return true;
}

bool TaskSlot::TryCompleteTask(DateTime now, std::vector<std::shared_ptr<const Reward>>& rewards,
                               TasksBucketItem*& bucketItem) {
    rewards.clear();
    bucketItem = nullptr;
    if (!IsTaskAvailable(now) || taskBoardItem == nullptr || taskBoardItem->owner == nullptr) return false;
    // Completion is tried before the slot is touched; if the task refuses, it stays where it is.
    if (!task->TryComplete(*taskBoardItem->owner, rewards)) return false;
    // The finished task goes before the draw: TryStartTask needs a free slot, and a task still
    // held would keep its own group out of the draw.
    task.reset();
    // The result is ignored on purpose of the contract: the rewards are already applied, so
    // completion counts even when no replacement is found and `bucketItem` stays null.
    TryStartTask(bucketItem);
    return true;
}

bool TaskSlot::TryDiscardTask(DateTime now, TasksBucketItem*& bucketItem) {
    bucketItem = nullptr;
    if (!CanTaskProgress(now)) return false;
    // As with completion, the slot is emptied before the draw, so the discarded task's group may
    // be drawn again.
    task.reset();
    TryStartTask(bucketItem);
    const TaskBoardItemDescription* board =
        taskBoardItem != nullptr ? taskBoardItem->taskBoardItemDescription() : nullptr;
    // The duration is taken from the description at each discard, so a loaded cooldown does not
    // keep an older length.
    if (board != nullptr) cooldownAppointment.duration = static_cast<float>(board->skipCooldownDuration);
    // The cooldown starts even if no replacement was drawn, and it holds back the new task if
    // there is one.
    cooldownAppointment.Restart(now, 0.0f);
    return true;
}

bool TaskSlot::TrySkipTaskCooldown(DateTime now, std::vector<ResourceCostDescription>& deductedCosts) {
    deductedCosts.clear();
    if (!IsCooldownActive(now) || taskBoardItem == nullptr || taskBoardItem->owner == nullptr) return false;
    // Read before the purchase, so that the event reports the time the skip saved and not what
    // remains after it.
    const float timeLeft = GetCooldownTimeLeft(now);
    if (!cooldownAppointment.TryBuySkip(*taskBoardItem->owner, now, skipCostDescription(), deductedCosts)) return false;
    SendCooldownSkippedAnalyticsEvent(timeLeft, false, deductedCosts);
    return true;
}

bool TaskSlot::TrySkipTaskCooldownWithAd(DateTime now) {
    if (!IsCooldownActive(now)) return false;
    // Taken before the skip for the same reason as in the paid variant; the event then carries no
    // costs.
    const float timeLeft = GetCooldownTimeLeft(now);
    if (!cooldownAppointment.TrySkipWithAd(now, skipCostDescription())) return false;
    SendCooldownSkippedAnalyticsEvent(timeLeft, true, {});
    return true;
}

void TaskSlot::SendCooldownSkippedAnalyticsEvent(float timeRemaining, bool adSkipped,
                                                 const std::vector<ResourceCostDescription>& costs) const {
    TaskAnalyticsEvent event;
    event.rewardName = "questTimerSkipped";
    event.parameters["timeRemaining"] = engine::Log::Format("{0}", timeRemaining);
    event.parameters["adSkipped"] = adSkipped ? "True" : "False";
    event.costs = costs;
    event.Send();
}

std::unique_ptr<TaskSlotNode> TaskSlot::WriteSaveData() const {
    auto node = std::make_unique<TaskSlotNode>();
    // A free slot writes no task node, which ReadSaveData takes as free again.
    if (task) node->task = task->WriteSaveData();
    node->appointment = cooldownAppointment.WriteSaveData();
    return node;
}

void TaskSlot::ReadSaveData(const TaskSlotNode& node) {
    // The cooldown is restored before the task and independently of it, so it survives when the
    // slot is free or its task is no longer known.
    if (node.appointment) cooldownAppointment.ReadSaveData(*node.appointment);
    task.reset();
    if (!node.task) return;
    // The id may name nothing, or a description of another class; both give null here, as does a
    // database that has not been set up.
    const TaskDescription* description =
        DescriptionDatabase::HasInstance()
            ? dynamic_cast<const TaskDescription*>(
                  DescriptionDatabase::instance().FindDescription(node.task->id, engine::ClassOf<TaskDescription>()))
            : nullptr;
    if (description == nullptr) {
        engine::Log::Warning(
            engine::Log::Format("[TaskSlot.ReadSaveData] No task description {0}; the slot is free", node.task->id));
        return;
    }
    // The task is made from its description first, because reading the count needs the target to
    // limit it.
    task = description->CreateTask();
    task->ReadSaveData(*node.task);
}

// ---- analytics ----

std::function<void(const TaskAnalyticsEvent&)>& TaskAnalyticsEvent::sink() {
    // A function-local static is made on first use, so the sink can be set from other static
    // initializers regardless of their order.
    static std::function<void(const TaskAnalyticsEvent&)> function;
    return function;
}

void TaskAnalyticsEvent::Send() const {
    // With no sink set, the event is dropped silently.
    if (sink()) sink()(*this);
}

// ---- TaskBoardItem ----

TaskBoardItem::TaskBoardItem(const ItemDescription* itemDescription) : BaseItem(itemDescription) {
    if (const TaskBoardItemDescription* board = taskBoardItemDescription()) {
        slots.reserve(board->slots.size());
        for (const TaskSlotDescription& slot : board->slots)
            slots.push_back(std::make_shared<TaskSlot>(this, &slot, static_cast<float>(board->skipCooldownDuration)));
    }
}

// Compares addresses, so a slot of another board gives -1 even if its contents are the same; the
// board's methods stop on that value.
int32_t TaskBoardItem::SlotId(const TaskSlot& slot) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].get() == &slot) return static_cast<int32_t>(i);
    return -1;
}

IItemValidationService* TaskBoardItem::Service() const {
    // A service set on this board takes precedence over the current one. Both can be null, so
    // callers check the result.
    return validationService != nullptr ? validationService : IItemValidationService::current();
}

bool TaskBoardItem::HasTaskGroupId(int32_t groupId) const {
    for (const auto& slot : slots)
        if (slot != nullptr && slot->HasTaskGroupId(groupId)) return true;
    return false;
}

void TaskBoardItem::StartTask(TaskSlot& slot) {
    const int32_t slotId = SlotId(slot);
    if (slotId < 0) return;
    TasksBucketItem* bucketItem = nullptr;
    if (!slot.TryStartTask(bucketItem) || bucketItem == nullptr) return;
    // The service gets the slot's index, the bucket drawn from and the id of the task now in the
    // slot.
    if (IItemValidationService* service = Service())
        service->StartTask(slotId, *bucketItem->itemDescription(), slot.taskDescriptionId());
}

void TaskBoardItem::CompleteTask(TaskSlot& slot, DateTime now, std::vector<std::shared_ptr<const Reward>>& rewards) {
    rewards.clear();
    const int32_t slotId = SlotId(slot);
    if (slotId < 0 || !slot.task) return;
    // Held here because the slot replaces its task during the call. Afterwards
    // slot.taskDescriptionId() names the new task, while the message and the analytics still need
    // the finished one.
    const TaskDescription* completed = slot.task->taskDescription;
    TasksBucketItem* bucketItem = nullptr;
    if (!slot.TryCompleteTask(now, rewards, bucketItem)) return;
    // Listeners run when the rewards are applied and any replacement is already in the slot.
    GameEventMessenger::PublishMessage(std::make_shared<CompleteTaskMessage>(completed));
    TaskCompleteEvent.Invoke();
    SendTaskAnalyticsEvent("questComplete", completed, rewards);
    // A slot that drew no replacement has nothing to name; the backend is told nothing.
    if (bucketItem != nullptr)
        if (IItemValidationService* service = Service())
            service->CompleteTask(slotId, *bucketItem->itemDescription(), slot.taskDescriptionId());
}

void TaskBoardItem::DiscardTask(TaskSlot& slot, DateTime now) {
    const int32_t slotId = SlotId(slot);
    if (slotId < 0 || !slot.task) return;
    // Kept for the analytics event, since the slot no longer holds this task once the discard
    // succeeds.
    const TaskDescription* discarded = slot.task->taskDescription;
    TasksBucketItem* bucketItem = nullptr;
    if (!slot.TryDiscardTask(now, bucketItem)) return;
    SendTaskAnalyticsEvent("questDiscarded", discarded, {});
    if (bucketItem != nullptr)
        if (IItemValidationService* service = Service())
            service->DiscardTask(slotId, *bucketItem->itemDescription(), slot.taskDescriptionId());
}

bool TaskBoardItem::TrySkipTaskCooldown(TaskSlot& slot, DateTime now) {
    const int32_t slotId = SlotId(slot);
    if (slotId < 0) return false;
    std::vector<ResourceCostDescription> deducted;
    if (!slot.TrySkipTaskCooldown(now, deducted)) return false;
    // Only the slot's index is sent; the deducted costs have already gone into the slot's own
    // analytics event.
    if (IItemValidationService* service = Service()) service->SkipTask(slotId);
    return true;
}

void TaskBoardItem::SkipTaskCooldownWithAd(TaskSlot& slot, DateTime now) {
    const int32_t slotId = SlotId(slot);
    if (slotId < 0) return;
    if (!slot.TrySkipTaskCooldownWithAd(now)) return;
    if (IItemValidationService* service = Service()) service->SkipTaskWithAd(slotId);
}

void TaskBoardItem::TryAddTaskProgress(const TaskProgress& progress, DateTime now) {
    bool onBoard = false;
    for (const auto& slot : slots) {
        if (slot == nullptr) continue;
        // Noted before the progress check, so a task that is on the board but cannot progress now
        // is passed over without the warning below.
        if (slot->taskDescriptionId() == progress.id) onBoard = true;
        if (!slot->CanTaskProgress(now)) continue;
        slot->task->TryAddTaskProgress(progress);
        TaskProgressEvent.Invoke(*slot->task);
    }
    if (!onBoard)
        engine::Log::Warning(engine::Log::Format(
            "[TaskBoardItem.TryAddTaskProgress] No slot holds task {0}; its progress is ignored", progress.id));
}

void TaskBoardItem::TryProgressTasks(const IGameEventMessage& message, DateTime now) {
    for (const auto& slot : slots) {
        // The description has already accepted the message here, so the step is added directly.
        // One message can advance several slots.
        if (slot == nullptr || !slot->CanTaskProgress(now, message)) continue;
        slot->task->Progress(1);
        TaskProgressEvent.Invoke(*slot->task);
    }
}

void TaskBoardItem::SendTaskAnalyticsEvent(const std::string& rewardName, const TaskDescription* task,
                                           const std::vector<std::shared_ptr<const Reward>>& rewards) {
    TaskAnalyticsEvent event;
    event.rewardName = rewardName;
    // A missing description gives empty texts, so both parameters are present in every such event.
    event.parameters["questName"] = task != nullptr ? task->name : std::string();
    event.parameters["questDifficulty"] = task != nullptr ? task->difficulty() : std::string();
    event.rewards = rewards;
    event.Send();
}

std::unique_ptr<ItemNode> TaskBoardItem::WriteSaveDataImpl() {
    auto node = std::make_unique<TaskBoardItemNode>();
    node->slots.emplace();
    // An empty place is written for a null slot, because leaving it out would shift the later
    // slots on loading.
    for (const auto& slot : slots) node->slots->push_back(slot != nullptr ? slot->WriteSaveData() : nullptr);
    return node;
}

void TaskBoardItem::ReadSaveDataImpl(const ItemNode& node) {
    const auto* boardNode = dynamic_cast<const TaskBoardItemNode*>(&node);
    if (boardNode == nullptr || !boardNode->slots) return;
    const std::vector<std::unique_ptr<TaskSlotNode>>& slotNodes = *boardNode->slots;
    if (slotNodes.size() > slots.size())
        engine::Log::Warning(engine::Log::Format(
            "[TaskBoardItem.ReadSaveData] The save has {0} slots, the board {1}; the extra ones are ignored",
            slotNodes.size(), slots.size()));
    // Stops at the shorter list. With 5 saved slots and a board of 3, the last two are dropped;
    // with 2 saved, the third slot stays as it was built.
    for (size_t i = 0; i < slotNodes.size() && i < slots.size(); ++i)
        if (slotNodes[i] != nullptr && slots[i] != nullptr) slots[i]->ReadSaveData(*slotNodes[i]);
}

}  // namespace brenmoor
