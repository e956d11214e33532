#include "services/analytics/AccountAnalyticsManager.h"

#include "data/items/BrenmoorLocalUser.h"
#include "services/analytics/AnalyticsEvent.h"
#include "services/analytics/AnalyticsSuite.h"

namespace brenmoor {
namespace {

int32_t CountOf(const BrenmoorLocalUser& user, int descriptionId) {
    BaseItem* item = user.FindItem(descriptionId);
    return item != nullptr ? item->GetCount() : 0;
}

}  // namespace

AccountAnalyticsManager::AccountAnalyticsManager(LocalUserSource localUser, PremiumSource hasUnlockedBattlePass)
    : localUser_(std::move(localUser)), hasUnlockedBattlePass_(std::move(hasUnlockedBattlePass)) {
    sending_ = AnalyticsSuite::AnalyticsEventSendingEvent.Subscribe(
        [this](AnalyticsEvent& analyticsEvent) { AttachPlayerAnalyticsParams(analyticsEvent); });
}

AccountAnalyticsManager::~AccountAnalyticsManager() { sending_.Unsubscribe(); }

void AccountAnalyticsManager::Destroy() {
    journal_.Destroyed();
    sending_.Unsubscribe();
}

void AccountAnalyticsManager::AttachPlayerAnalyticsParams(AnalyticsEvent& analyticsEvent) const {
    BrenmoorLocalUser* user = localUser_ ? localUser_() : nullptr;
    if (user == nullptr) return;
    analyticsEvent.AddParam(AnalyticsEventParameter::serverId, user->userId);
    analyticsEvent.AddParam(AnalyticsEventParameter::xpLevel, static_cast<int32_t>(user->GetLevel()));
    analyticsEvent.AddParam(AnalyticsEventParameter::coinBalance, CountOf(*user, 10031));
    analyticsEvent.AddParam(AnalyticsEventParameter::gemBalancePaid, CountOf(*user, 10029));
    analyticsEvent.AddParam(AnalyticsEventParameter::gemBalancePromo, CountOf(*user, 10030));
    if (hasUnlockedBattlePass_ && hasUnlockedBattlePass_()) analyticsEvent.AddParam(AnalyticsEventParameter::premiumStatus, true);
}

}  // namespace brenmoor
