#pragma once
// The three ad analytics events (an ad started, an ad view ended, completed or not, with the
// rewards it granted, and an ad that failed) and the gift-video flow: the loading screen, a
// rewarded ad, the backend's confirmation, the reward granted and reported, the caller told.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/items/VideoAdDescriptions.h"

namespace brenmoor {

class AdManager;
class BrenmoorLocalUser;
class CompleteVideoAdValidationResultNode;
class GiftVideoAdItemDescription;
class IGameDateTime;
class IImpressionData;
class ILoadingScreen;
class IValidationService;
class Reward;

// What the gift-video flow reaches of the application; the composition root fills it. An
// unset hook reads as absent.
struct GiftVideoServices {
    std::function<AdManager*()> adManager;
    std::function<IValidationService*()> validationService;
    std::function<BrenmoorLocalUser*()> localUser;
    std::function<ILoadingScreen*()> loadingScreen;
    std::function<IGameDateTime*()> gameDateTime;

    static GiftVideoServices& Get() {
        static GiftVideoServices services;
        return services;
    }
};

class AdUtils {
public:
    // (success, the rewards granted; none when the view did not count).
    using GiftVideoCallback =
        std::function<void(bool success, const std::vector<std::shared_ptr<const Reward>>* rewards)>;

    // Plays the gift's rewarded video behind the loading screen; a completed view (or one the
    // spend cap grants without an ad) is told to the backend, counted on the gift's item and
    // rewarded: from the backend's draw for a bucket gift, rolled here otherwise.
    static void TryShowGiftVideoAd(const GiftVideoAdItemDescription& description, GiftVideoCallback callback);

    static void SendStartAnalyticsEvent(AdType adType);
    // Without rewards the event lists no received items.
    static void SendViewAnalyticsEvent(AdType adType, const IImpressionData* impressionData, bool completed,
                                       const std::vector<std::shared_ptr<Reward>>* rewards);
    static void SendErrorAnalyticsEvent(AdType adType, const std::string& error);

private:
    static void OnShownGiftVideoAd(bool completed, std::shared_ptr<const IImpressionData> impressionData,
                                   const GiftVideoAdItemDescription& description, GiftVideoCallback callback);
    static void OnCompleteVideoAd(const GiftVideoAdItemDescription& description,
                                  const std::shared_ptr<const IImpressionData>& impressionData,
                                  const CompleteVideoAdValidationResultNode* result, const GiftVideoCallback& callback);
    static std::vector<std::shared_ptr<const Reward>> CreateRewards(const GiftVideoAdItemDescription& description,
                                                                    const CompleteVideoAdValidationResultNode* result,
                                                                    BrenmoorLocalUser* user);
    static std::shared_ptr<const Reward> CreateResourceReward(int32_t itemDescriptionId, int32_t count);
};

}  // namespace brenmoor
