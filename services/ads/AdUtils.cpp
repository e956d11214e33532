#include "services/ads/AdUtils.h"

#include "data/items/Rewards.h"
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

}  // namespace brenmoor
