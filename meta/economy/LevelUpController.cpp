/*
 * Runs two kinds of level-up against the validation service and reports the confirmed ones to
 * analytics. For the player, pending_ ties one request to the callbacks waiting for it; the answer
 * clears it, completes the level, fires LevelUpEvent and then runs the callbacks. For a skin's
 * mastery the level moves first and the answer brings the reward items. Both answer handlers stop
 * at once if the controller is gone, and reach owned items through weak handles, so an item
 * removed during the wait is not touched.
 */
#include "meta/economy/LevelUpController.h"

#include <string>

#include "backend/requests/WebServiceRequest.h"
#include "backend/services/IValidationService.h"
#include "data/items/LocalUser.h"
#include "data/items/PlayerItems.h"
#include "data/items/SnakeMastery.h"
#include "services/analytics/AnalyticsUtils.h"

namespace brenmoor {

namespace {
// The drawn rewards as "name:count" entries, for the analytics report.
std::string RewardsText(const RewardsDescription& rewards, const LocalUser* owner) {
    std::string text;
    std::vector<std::shared_ptr<const Reward>> drawn;
    if (owner != nullptr) {
        drawn = rewards.CreateRewards(*owner);
    } else {
        // CreateRewards needs a user to draw for, so a default-made one stands in when there is no
        // owner.
        const LocalUserNode nobody;
        drawn = rewards.CreateRewards(nobody);
    }
    for (const auto& reward : drawn) {
        // Other kinds of reward are left out. Two resource rewards named a and b with counts 50
        // and 5 give a:50,b:5; with none the text is empty.
        if (dynamic_cast<const ResourceReward*>(reward.get()) == nullptr) continue;
        if (!text.empty()) text += ",";
        text += reward->name() + ":" + std::to_string(reward->count);
    }
    return text;
}

// A null or unowned item gives an empty handle, which the player's TryLevelUp reads as a sign to
// use the plain pointer.
std::weak_ptr<BaseItem> Handle(BaseItem* item) {
    return item != nullptr && item->owner != nullptr ? item->owner->SharedItem(item) : nullptr;
}
}  // namespace

// Shared by pending_ and the answer handler, so the callbacks outlive a reset of pending_. The
// request is held weakly: keeping it alive is left to others, and once it is gone the next
// TryLevelUp drops this entry and asks anew.
struct LevelUpController::PendingPlayerLevelUp {
    std::weak_ptr<IRequest> request;
    std::vector<PlayerLevelUpCallback> callbacks;
};

LevelUpController::LevelUpController(IValidationService* validation) : validation_(validation) {}

LevelUpController::~LevelUpController() { *alive_ = false; }

bool LevelUpController::isPlayerLevelUpPending() const { return pending_ != nullptr; }

std::shared_ptr<IRequest> LevelUpController::TryLevelUp(PlayerLevelItem& item, PlayerLevelUpCallback callback) {
    if (pending_ != nullptr) {
        // One level-up at a time: the second asker hears the first answer.
        if (std::shared_ptr<IRequest> request = pending_->request.lock()) {
            pending_->callbacks.push_back(std::move(callback));
            return request;
        }
        pending_.reset();
    }
    if (!item.CanLevelUp() || validation_ == nullptr) {
        if (callback) callback(nullptr);
        return nullptr;
    }
    auto pending = std::make_shared<PendingPlayerLevelUp>();
    pending->callbacks.push_back(std::move(callback));
    // Set before the call, so that a service answering inside LevelUpPlayer finds the entry it has
    // to clear.
    pending_ = pending;
    std::weak_ptr<BaseItem> handle = Handle(&item);
    PlayerLevelItem* raw = &item;
    // Remembered because an expired handle could later mean either never owned or removed since.
    // Owned and gone gives a null target, and the callbacks get none; never owned falls back on
    // raw, which the caller must keep alive until the answer.
    const bool owned = !handle.expired();
    std::weak_ptr<bool> alive = alive_;
    std::shared_ptr<IRequest> request =
        validation_->LevelUpPlayer([this, alive, pending, handle, raw, owned](LevelUpValidationResultNode* result) {
            if (alive.expired()) return;
            // Cleared before the callbacks run, so one of them may ask for the next level-up and
            // get a fresh request. The comparison spares a newer entry when a late answer belongs
            // to one already replaced.
            if (pending_ == pending) pending_.reset();
            std::shared_ptr<BaseItem> keep = handle.lock();
            PlayerLevelItem* target = owned ? static_cast<PlayerLevelItem*>(keep.get()) : raw;
            std::vector<BaseItem*> added;
            const bool confirmed = target != nullptr && result != nullptr && !result->HasError();
            if (confirmed) {
                const int32_t before = target->level;
                added = target->CompleteLevelUp(result->rewardItems ? &*result->rewardItems : nullptr);
                // A confirmed answer that leaves the level as it was still hands added to the
                // callbacks, but sends no report and no event.
                if (target->level != before) {
                    NamedAnalyticsEvent event{"levelUp", {}};
                    event.Add("rewardName", "levelUp");
                    event.Add("levelUpName", target->level);
                    if (target->levelDescription != nullptr)
                        event.Add("rewards", RewardsText(target->levelDescription->rewards, target->owner));
                    AnalyticsUtils::SendEvent(std::move(event));
                    target->LevelUpEvent.Invoke();
                }
            }
            // The callbacks get the address of a local vector, so they must copy whatever they
            // want to keep.
            for (const PlayerLevelUpCallback& each : pending->callbacks)
                if (each) each(confirmed ? &added : nullptr);
        });
    if (request == nullptr) {
        // A service without the call: nothing pending, nothing changed.
        if (pending_ == pending) pending_.reset();
        for (const PlayerLevelUpCallback& each : pending->callbacks)
            if (each) each(nullptr);
        return nullptr;
    }
    pending->request = request;
    return request;
}

bool LevelUpController::TryLevelUp(SnakeMasteryComponent& component, std::function<void()> callback,
                                   std::shared_ptr<IRequest>& request) {
    request = nullptr;
    BaseItem* skin = component.item;
    if (validation_ == nullptr || skin == nullptr || skin->itemDescription() == nullptr || !component.CanLevelUp())
        return false;
    // Kept for the answer, because the mastery has moved on by then: a left whose level is 3 is
    // reported as milestoneReached 3 with its own rewards, whatever level is current when the
    // answer comes.
    const SnakeMasteryLevelDescription* left = component.LevelUp();
    if (left == nullptr) return false;
    std::weak_ptr<BaseItem> handle = Handle(skin);
    std::weak_ptr<bool> alive = alive_;
    request = validation_->LevelUpSnake(
        *skin->itemDescription(), [alive, handle, left, callback](LevelUpValidationResultNode* result) {
            if (alive.expired()) return;
            std::shared_ptr<BaseItem> skinItem = handle.lock();
            // An error, a missing result or a removed skin skips the rewards and the report. The
            // level already moved is not taken back here, and callback still runs.
            if (skinItem != nullptr && skinItem->owner != nullptr && result != nullptr && !result->HasError()) {
                AddRewardItems(*skinItem->owner, result->rewardItems ? &*result->rewardItems : nullptr);
                NamedAnalyticsEvent event{"snakeMasteryMilestone", {}};
                event.Add("rewardName", "snakeMasteryMilestone");
                event.Add("snakeType", skinItem->itemDescription()->name);
                event.Add("milestoneReached", left->level);
                if (auto* mastery = skinItem->FindComponent<SnakeMasteryComponent>())
                    event.Add("snakeMasteryProgress", mastery->GetTotalExp());
                event.Add("rewards", RewardsText(left->rewards, skinItem->owner));
                AnalyticsUtils::SendEvent(std::move(event));
            }
            if (callback) callback();
        });
    return true;
}

}  // namespace brenmoor
