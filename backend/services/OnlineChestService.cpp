/*
 * Turns chest actions into requests and passes each of them to Add, which forwards it to the
 * validation service or answers it on the spot. Slot actions share PostSlot, which sends only a
 * slot index, while the other calls send a description id, both values or no parameters. OpenChest
 * has a second path: a deterministic chest is resolved locally and its caller is answered from
 * that result. Parameters have to be set before Add, because the request is handed over there.
 */
#include "backend/services/OnlineChestService.h"

#include "backend/requests/WebServiceRequests.h"
#include "data/items/Chests.h"
#include "data/items/ItemNodes.h"
#include "data/items/LocalUser.h"
#include "data/items/MetaItems.h"
#include "engine/Log.h"

namespace brenmoor {

namespace {
// An item without a description yields 0, so the id parameter is present in the request even then.
int32_t DescriptionId(const BaseItem& item) {
    return item.itemDescription() != nullptr ? item.itemDescription()->id : 0;
}

// The contents of a chest that follow from its description, drawn for its owner: only the
// resource rewards, in order, and no converted rarities.
std::unique_ptr<OpenChestValidationResultNode> ResolveOnDevice(const ChestItem& chestItem,
                                                               const ChestItemDescription& chest) {
    std::vector<std::shared_ptr<const Reward>> drawn;
    // CreateRewards takes its user by reference, so a chest without an owner is drawn for a
    // default-constructed user.
    if (chestItem.owner != nullptr) {
        drawn = chest.rewards.CreateRewards(*chestItem.owner);
    } else {
        const LocalUserNode nobody;
        drawn = chest.rewards.CreateRewards(nobody);
    }
    auto node = std::make_unique<OpenChestValidationResultNode>();
    // Both lists are created empty, so the result says "none" instead of leaving them unset; the
    // push_back below also needs rewards to exist.
    node->convertedRarityTypes.emplace();
    node->rewards.emplace();
    for (const std::shared_ptr<const Reward>& reward : drawn) {
        // Other reward kinds give a null cast and are skipped without leaving a gap: resource,
        // other, resource becomes two entries, the first and the third.
        auto* resource = dynamic_cast<const ResourceReward*>(reward.get());
        if (resource == nullptr) continue;
        auto rewardNode = std::make_unique<ResourceRewardNode>();
        rewardNode->count = resource->count;
        rewardNode->id = resource->itemDescription() != nullptr ? resource->itemDescription()->id : 0;
        node->rewards->push_back(std::move(rewardNode));
    }
    return node;
}
}  // namespace

void OnlineChestService::Add(const std::shared_ptr<WebServiceRequest>& request) {
    if (validation_ != nullptr) {
        validation_->AddRequest(request);
        return;
    }
    engine::Log::Error("[OnlineChestService] No validation service; " + request->endpointName + " is not sent");
    // The error is stored before the callback runs, so it is already on the request by then. That
    // call happens inside Add, so a caller can be called back before it holds the returned
    // request.
    auto error = std::make_unique<ServerResultNode>();
    error->error = NotSupportedError;
    request->result = std::move(error);
    if (request->callback) request->callback(*request);
}

std::shared_ptr<IRequest> OnlineChestService::OpenChest(const ChestItem& chestItem,
                                                        Callback<OpenChestValidationResultNode> callback) {
    const ChestItemDescription* chest = chestItem.chestItemDescription();
    // The null check comes first; it also covers the dereference of chest further down, which is
    // reached only when this is true.
    const bool deterministic = chest != nullptr && chest->IsDeterministic();
    // The callback is copied, not moved, because the local path still needs it. A deterministic
    // chest's request gets an empty one, so the caller is not answered twice.
    auto request = OpenChestRequest::Create(name_, "OpenChest", Now(),
                                            deterministic ? Callback<OpenChestValidationResultNode>() : callback);
    request->SetParameter("id", JsonValue(DescriptionId(chestItem)));
    Add(request);
    // The request is handed over first, so requests the callback makes come after it. Without a
    // callback nothing is drawn.
    if (deterministic && callback) {
        std::unique_ptr<OpenChestValidationResultNode> result = ResolveOnDevice(chestItem, *chest);
        // The result belongs to this block and is freed after the call, so the callback must not
        // keep the pointer.
        callback(result.get());
    }
    return request;
}

std::shared_ptr<IRequest> OnlineChestService::OpenRerollableChest(
    const ChestItem& chestItem, Callback<OpenRerollableChestValidationResultNode> callback) {
    auto request = OpenRerollableChestRequest::Create(name_, "OpenRerollableChest", Now(), std::move(callback));
    request->SetParameter("id", JsonValue(DescriptionId(chestItem)));
    Add(request);
    return request;
}

std::shared_ptr<IRequest> OnlineChestService::CollectPendingChestRewards(
    Callback<CollectPendingChestRewardsValidationResultNode> callback) {
    auto request =
        CollectPendingChestRewardsRequest::Create(name_, "CollectPendingChestRewards", Now(), std::move(callback));
    Add(request);
    return request;
}

std::shared_ptr<IRequest> OnlineChestService::RerollPendingChestRewards(
    Callback<RerollPendingChestRewardsValidationResultNode> callback) {
    auto request =
        RerollPendingChestRewardsRequest::Create(name_, "RerollPendingChestRewards", Now(), std::move(callback));
    Add(request);
    return request;
}

std::shared_ptr<IRequest> OnlineChestService::BuyRerollPendingChestRewards(
    Callback<BuyRerollPendingChestRewardsValidationResultNode> callback) {
    auto request =
        BuyRerollPendingChestRewardsRequest::Create(name_, "BuyRerollPendingChestRewards", Now(), std::move(callback));
    Add(request);
    return request;
}

std::shared_ptr<IRequest> OnlineChestService::PostSlot(const char* function, const QueuedChestItem& queuedChestItem,
                                                       std::function<void()> callback) {
    std::function<void(ServerResultNode*)> typed;
    // The result is dropped, so the caller learns that an answer came but not what it holds. An
    // empty callback stays empty; wrapping it would make a non-empty function that throws
    // std::bad_function_call when run.
    if (callback) typed = [callback = std::move(callback)](ServerResultNode*) { callback(); };
    auto request = ValidationRequest::Create(name_, function, Now(), std::move(typed));
    request->SetParameter("slotIndex", JsonValue(queuedChestItem.slotIndex));
    Add(request);
    return request;
}

void OnlineChestService::StartQueuedChest(const QueuedChestItem& queuedChestItem) {
    PostSlot("StartQueuedChest", queuedChestItem, nullptr);
}

void OnlineChestService::OpenQueuedChest(const QueuedChestItem& queuedChestItem, const ChestItem*) {
    PostSlot("OpenQueuedChest", queuedChestItem, nullptr);
}

void OnlineChestService::BuySkipToOpenQueuedChest(const QueuedChestItem& queuedChestItem, const ChestItem*) {
    PostSlot("BuySkipToOpenQueuedChest", queuedChestItem, nullptr);
}

// Sends both what the chest is and where it goes, for example id 40 in slot 2, so PostSlot, which
// sends only the slot, does not fit.
void OnlineChestService::QueueChest(const QueuedChestItem& queuedChestItem) {
    auto request = ValidationRequest::Create(name_, "QueueChest", Now(), nullptr);
    request->SetParameter("id", JsonValue(DescriptionId(queuedChestItem)));
    request->SetParameter("slotIndex", JsonValue(queuedChestItem.slotIndex));
    Add(request);
}

// Identified by description id alone; no slot index is sent.
void OnlineChestService::RemoveExcessQueuedChest(const QueuedChestItem& queuedChestItem) {
    auto request = ValidationRequest::Create(name_, "RemoveExcessQueuedChest", Now(), nullptr);
    request->SetParameter("id", JsonValue(DescriptionId(queuedChestItem)));
    Add(request);
}

std::shared_ptr<IRequest> OnlineChestService::UpgradeChest(const BaseItem*, const QueuedChestItem& queuedChestItem,
                                                           std::function<void()> callback) {
    return PostSlot("UpgradeChest", queuedChestItem, std::move(callback));
}

std::shared_ptr<IRequest> OnlineChestService::BuyUpgradeChest(const BaseItem*, const QueuedChestItem& queuedChestItem,
                                                              std::function<void()> callback) {
    return PostSlot("BuyUpgradeChest", queuedChestItem, std::move(callback));
}

std::shared_ptr<IRequest> OnlineChestService::DeclineUpgradeChest(const BaseItem*,
                                                                  const QueuedChestItem& queuedChestItem) {
    return PostSlot("DeclineUpgradeChest", queuedChestItem, nullptr);
}

}  // namespace brenmoor
