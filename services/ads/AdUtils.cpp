/*
 * Sends the start, view and error analytics of video ads and carries a gift video from the request
 * to its reward. TryShowGiftVideoAd raises the loading screen and asks the ad manager for the ad,
 * whose answer goes to OnShownGiftVideoAd. A completed view moves on to OnCompleteVideoAd, at once
 * or after the backend's answer, where the rewards are built, applied, reported and handed to the
 * caller. Collaborators are fetched from GiftVideoServices when a step needs them, and each may be
 * absent. The gift description is held by address across these steps, so it must outlive both the
 * ad and the backend call.
 */
#include "services/ads/AdUtils.h"

#include <exception>
#include <utility>

#include "backend/nodes/ValidationResultNodes.h"
#include "backend/services/IValidationService.h"
#include "core/app/IMainController.h"
#include "core/diagnostics/CrashlyticsLogger.h"
#include "core/time/GameDateTime.h"
#include "core/time/IGameDateTime.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/ItemNodes.h"
#include "data/items/Rewards.h"
#include "data/items/VideoAdItems.h"
#include "services/ads/AdManager.h"
#include "services/ads/IAdProvider.h"
#include "services/analytics/DeltaDnaAnalyticsEvent.h"

namespace brenmoor {

void AdUtils::SendStartAnalyticsEvent(AdType adType) {
    DeltaDnaAnalyticsEvent event(AnalyticsEventName::adStart);
    event.AddParam(AnalyticsEventParameter::adType, adType);
    event.Send();
}

void AdUtils::SendViewAnalyticsEvent(AdType adType, const IImpressionData* impressionData, bool completed,
                                     const std::vector<std::shared_ptr<Reward>>* rewards) {
    DeltaDnaAnalyticsEvent event(AnalyticsEventName::adView, std::string("adView"));
    // Only resource rewards that have an item description are listed in the event; other kinds and
    // null entries are passed over.
    if (rewards != nullptr)
        for (const std::shared_ptr<Reward>& reward : *rewards)
            if (const auto* resource = dynamic_cast<const ResourceReward*>(reward.get());
                resource != nullptr && resource->resourceItemDescription() != nullptr)
                event.AddResourceReward(*resource);
    event.AddParam(AnalyticsEventParameter::adCompleted, AnalyticsEvent::Value(completed));
    event.AddParam(AnalyticsEventParameter::adType, adType);
    if (impressionData != nullptr) impressionData->AddToAnalyticsEvent(event);
    event.Send();
}

void AdUtils::SendErrorAnalyticsEvent(AdType adType, const std::string& error) {
    DeltaDnaAnalyticsEvent event(AnalyticsEventName::adError);
    event.AddParam(AnalyticsEventParameter::adType, adType);
    event.AddParam(AnalyticsEventParameter::errorMessage, error);
    event.Send();
}

// ---------------------------------------------------------------- the gift video

namespace ad_utils {
namespace {

// An unset hook and a hook that returns null look the same to the caller, so one null check covers
// both.
template <typename T>
T* Reach(const std::function<T*()>& hook) {
    return hook ? hook() : nullptr;
}

void HideLoading() {
    if (ILoadingScreen* loading = Reach(GiftVideoServices::Get().loadingScreen)) loading->HideLoadingScreen();
}

DateTime NowUtc() {
    IGameDateTime* clock = Reach(GiftVideoServices::Get().gameDateTime);
    // The installed clock comes first, then the global game clock; DateTime::UtcNow answers only
    // when neither exists.
    if (clock == nullptr) clock = GameDateTime::instance;
    return clock != nullptr ? clock->NowUtc() : DateTime::UtcNow();
}

// The view event takes rewards it may not change through a list of its own kind.
void SendView(AdType type, const IImpressionData* impressionData, bool completed,
              const std::vector<std::shared_ptr<const Reward>>* rewards) {
    if (rewards == nullptr) {
        AdUtils::SendViewAnalyticsEvent(type, impressionData, completed, nullptr);
        return;
    }
    std::vector<std::shared_ptr<Reward>> listed;
    // The cast only fits the parameter's type: SendViewAnalyticsEvent reads each reward through a
    // const pointer, so the shared rewards stay unchanged.
    for (const auto& reward : *rewards) listed.push_back(std::const_pointer_cast<Reward>(reward));
    AdUtils::SendViewAnalyticsEvent(type, impressionData, completed, &listed);
}

}  // namespace
}  // namespace ad_utils

void AdUtils::TryShowGiftVideoAd(const GiftVideoAdItemDescription& description, GiftVideoCallback callback) {
    const GiftVideoServices& services = GiftVideoServices::Get();
    if (ILoadingScreen* loading = ad_utils::Reach(services.loadingScreen)) loading->ShowLoadingScreen();
    AdManager* ads = ad_utils::Reach(services.adManager);
    if (ads == nullptr) {
        // Without an ad manager this counts as an uncompleted view, which takes the loading screen
        // down again and still answers the caller.
        OnShownGiftVideoAd(false, nullptr, description, std::move(callback));
        return;
    }
    const GiftVideoAdItemDescription* gift = &description;
    ads->TryShowRewardedVideoAd(description, [gift, callback = std::move(callback)](
                                                 bool completed, std::shared_ptr<const IImpressionData> impressionData) {
        OnShownGiftVideoAd(completed, std::move(impressionData), *gift, callback);
    });
}

// The completed flag is the ad manager's decision to grant the reward, so it can be true without
// an ad having run, as when a spend cap is reached.
void AdUtils::OnShownGiftVideoAd(bool completed, std::shared_ptr<const IImpressionData> impressionData,
                                 const GiftVideoAdItemDescription& description, GiftVideoCallback callback) {
    CrashlyticsLogger::Log("[AdUtils.OnShownGiftVideoAd] TryShowGiftVideoAd callback");
    const AdType type = description.videoAdAnalyticsType();
    // Here nothing is recorded on the user's item and the backend is not told; the caller gets
    // false and no reward list.
    if (!completed) {
        ad_utils::HideLoading();
        ad_utils::SendView(type, impressionData.get(), false, nullptr);
        if (callback) callback(false, nullptr);
        return;
    }
    IValidationService* validation = ad_utils::Reach(GiftVideoServices::Get().validationService);
    const GiftVideoAdItemDescription* gift = &description;
    if (description.bucketRewards != nullptr) {
        // The backend draws the bucket: the reward waits for its answer, behind the loading screen.
        if (validation == nullptr) {
            // With no service to draw the bucket, the null result yields an empty reward list, yet
            // the view still counts and the caller hears true.
            OnCompleteVideoAd(description, impressionData, nullptr, callback);
            return;
        }
        // The lambda holds its own share of the impression data, which keeps it alive until the
        // backend answers.
        validation->CompleteVideoAd(description, [gift, impressionData, callback = std::move(callback)](
                                                     CompleteVideoAdValidationResultNode* result) {
            OnCompleteVideoAd(*gift, impressionData, result, callback);
        });
        return;
    }
    // Fixed rewards are known locally, so the backend is only notified: its answer is ignored and
    // the grant below does not wait for it.
    if (validation != nullptr) validation->CompleteVideoAd(description, [](CompleteVideoAdValidationResultNode*) {});
    OnCompleteVideoAd(description, impressionData, nullptr, callback);
}

void AdUtils::OnCompleteVideoAd(const GiftVideoAdItemDescription& description,
                                const std::shared_ptr<const IImpressionData>& impressionData,
                                const CompleteVideoAdValidationResultNode* result, const GiftVideoCallback& callback) {
    BrenmoorLocalUser* user = ad_utils::Reach(GiftVideoServices::Get().localUser);
    if (user != nullptr)
        if (auto* item = user->FindOrCreateItem<GiftVideoAdItem>(description)) item->View(ad_utils::NowUtc());
    // One list is applied, reported and passed on, so the analytics and the caller see the same
    // rewards.
    const std::vector<std::shared_ptr<const Reward>> rewards = CreateRewards(description, result, user);
    if (user != nullptr)
        for (const auto& reward : rewards)
            if (reward) reward->Apply(*user);
    ad_utils::SendView(description.videoAdAnalyticsType(), impressionData.get(), true, &rewards);
    ad_utils::HideLoading();
    // Runs last, once the rewards are applied and the loading screen is hidden. The list is a
    // local, so a callback that needs it later must copy it, not keep the pointer.
    if (callback) callback(true, &rewards);
}

std::vector<std::shared_ptr<const Reward>> AdUtils::CreateRewards(const GiftVideoAdItemDescription& description,
                                                                  const CompleteVideoAdValidationResultNode* result,
                                                                  BrenmoorLocalUser* user) {
    std::vector<std::shared_ptr<const Reward>> rewards;
    if (description.bucketRewards == nullptr) {
        // Fixed rewards are created for a particular user; without one the list stays empty.
        if (user != nullptr) rewards = description.rewards.CreateRewards(*user);
        return rewards;
    }
    if (result == nullptr || !result->rewardItems) return rewards;
    // Null nodes and ids that give no reward are dropped, so the list can be shorter than the
    // backend's: three nodes with one unknown id give two rewards.
    for (const auto& node : *result->rewardItems)
        if (node)
            if (auto reward = CreateResourceReward(node->id, GetItemNodeCount(*node))) rewards.push_back(std::move(reward));
    return rewards;
}

std::shared_ptr<const Reward> AdUtils::CreateResourceReward(int32_t itemDescriptionId, int32_t count) {
    if (!DescriptionDatabase::HasInstance()) return nullptr;
    // An id the database does not know as an item gives nothing rather than an empty reward.
    const ItemDescription* item = nullptr;
    try {
        // The id is looked up as a plain Description and then cast, so one belonging to something
        // other than an item ends as null, just like a lookup that throws.
        item = dynamic_cast<const ItemDescription*>(
            DescriptionDatabase::instance().FindDescription<Description>(itemDescriptionId));
    } catch (const std::exception&) {
        item = nullptr;
    }
    if (item == nullptr) return nullptr;
    return std::make_shared<ResourceReward>(item, count);
}

}  // namespace brenmoor
