/*
 * Starts tasks on the user's board when the user-ready event arrives, and turns task analytics
 * records into named events. The sender sits in a sink shared by the whole program, so the manager
 * that found the sink empty fills it and is the one to empty it again.
 */
#include "meta/TaskManager.h"

#include <string>

#include "data/items/BrenmoorLocalUser.h"
#include "data/items/TaskBoard.h"
#include "services/analytics/AnalyticsUtils.h"

namespace brenmoor {

namespace {

void SendTaskAnalytics(const TaskAnalyticsEvent& record) {
    NamedAnalyticsEvent event{record.rewardName, {}};
    for (const auto& [key, value] : record.parameters) event.Add(key, value);
    event.Add("rewardName", record.rewardName);
    std::string received;
    for (const auto& reward : record.rewards) {
        // Only resource rewards are listed. A reward named A with count 50 and one named B with
        // count 2 give "A:50,B:2".
        if (reward == nullptr || dynamic_cast<const ResourceReward*>(reward.get()) == nullptr) continue;
        if (!received.empty()) received += ",";
        received += reward->name() + ":" + std::to_string(reward->count);
    }
    if (!received.empty()) event.Add("rewards", received);
    std::string spent;
    for (const ResourceCostDescription& cost : record.costs) {
        if (!spent.empty()) spent += ",";
        // A cost without an item keeps its place with an empty name, so a count of 5 reads ":5".
        spent += (cost.resourceItemDescription != nullptr ? cost.resourceItemDescription->name : std::string()) + ":" +
                 std::to_string(cost.count);
    }
    if (!spent.empty()) event.Add("productsSpent", spent);
    AnalyticsUtils::SendEvent(std::move(event));
}

}  // namespace

TaskManager::TaskManager(IMainController& mainController) : mainController_(&mainController) {
    userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { OnUserReady(user); });
    // A manager that finds the sink taken leaves its flag false, so its tear-down does not cut off
    // the one that sends.
    if (!TaskAnalyticsEvent::sink()) {
        TaskAnalyticsEvent::sink() = &SendTaskAnalytics;
        sendsAnalytics_ = true;
    }
}

TaskManager::~TaskManager() {
    userReady_.Unsubscribe();
    ReleaseAnalytics();
}

void TaskManager::Destroy() {
    journal_.Destroyed();
    userReady_.Unsubscribe();
    ReleaseAnalytics();
    // The tear-down frees the user next: a destroyed manager holds nothing of it.
    localUser_ = nullptr;
}

void TaskManager::ReleaseAnalytics() {
    if (sendsAnalytics_) TaskAnalyticsEvent::sink() = nullptr;
    // With the flag cleared, the destructor's call after Destroy does nothing, even if another
    // manager has filled the sink in between.
    sendsAnalytics_ = false;
}

void TaskManager::OnUserReady(BrenmoorLocalUser* user) {
    localUser_ = user;
    TryCreateTasks(user);
}

void TaskManager::TryCreateTasks(BrenmoorLocalUser* localUser) {
    if (localUser != nullptr) StartFreeTasks(*localUser);
}

void TaskManager::StartFreeTasks(BrenmoorLocalUser& user) {
    TaskBoardItem* board = user.taskBoardItem();
    if (board == nullptr) return;
    // Copied: a start may not change the list, but the board is the user's to change.
    const std::vector<std::shared_ptr<TaskSlot>> slots = board->slots;
    for (const auto& slot : slots)
        if (slot != nullptr && slot->IsFree()) board->StartTask(*slot);
}

}  // namespace brenmoor
