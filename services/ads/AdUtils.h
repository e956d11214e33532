#pragma once
// The three ad analytics events: an ad started, an ad view ended (completed or not, with the
// rewards it granted), and an ad that failed.
#include <memory>
#include <string>
#include <vector>

#include "data/items/VideoAdDescriptions.h"

namespace brenmoor {

class IImpressionData;
class Reward;

class AdUtils {
public:
    static void SendStartAnalyticsEvent(AdType adType);
    // Without rewards the event lists no received items.
    static void SendViewAnalyticsEvent(AdType adType, const IImpressionData* impressionData, bool completed,
                                       const std::vector<std::shared_ptr<Reward>>* rewards);
    static void SendErrorAnalyticsEvent(AdType adType, const std::string& error);
};

}  // namespace brenmoor
