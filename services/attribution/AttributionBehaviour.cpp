/*
 * Translates game happenings into attribution event tokens and passes them through one gate,
 * TrySendAttributionEvent, which can hold them back. Happenings that depend on a level, a count or
 * a name look their token up in a table first and send nothing when there is no entry. In the
 * other direction, a changed attribution is parked in newAttribution until Update sends it to the
 * analytics suite as an event.
 */
#include "services/attribution/AttributionBehaviour.h"

#include "data/items/Costs.h"
#include "data/items/ItemDescription.h"
#include "data/items/TutorialItems.h"
#include "data/saves/Prefs.h"
#include "services/analytics/AnalyticsSuite.h"
#include "services/attribution/AttributionEventToken.h"
#include "services/store/Store.h"

namespace brenmoor {

namespace {
// Returns a pointer into the map itself, or null when the key has no token, so callers can test
// and use the result in one step.
template <class Key>
const std::string* Find(const std::map<Key, std::string>& tokens, const Key& key) {
    auto found = tokens.find(key);
    return found != tokens.end() ? &found->second : nullptr;
}
}  // namespace

// Maps resource item ids to the currency names under which spending tokens are looked up. Ids
// 10029 and 10030 both count as Gem.
const std::map<int32_t, DeltaDnaVirtualResourceName>& AttributionBehaviour::currencyMap() {
    static const std::map<int32_t, DeltaDnaVirtualResourceName> map = {{10031, DeltaDnaVirtualResourceName::Coin},
                                                                       {10029, DeltaDnaVirtualResourceName::Gem},
                                                                       {10030, DeltaDnaVirtualResourceName::Gem}};
    return map;
}

void AttributionBehaviour::OnSingletonAwake() {
    // The handler is read when a link arrives, not at subscription, so it may be set later. A link
    // that arrives while none is set is dropped.
    deeplinkReceived_ = DeferredDeeplinkReceived.Subscribe([this](const std::string& link) {
        if (deeplinkHandler) deeplinkHandler(link);
    });
    attributionChanged_ =
        AttributionChanged.Subscribe([this](const AnalyticsAttribution& attribution) { newAttribution = attribution; });
}

void AttributionBehaviour::OnSingletonDestroy() {
    // Both callbacks capture this object, so they must not stay subscribed after it is gone.
    deeplinkReceived_.Unsubscribe();
    attributionChanged_.Unsubscribe();
}

void AttributionBehaviour::TrySendAttributionEvent(const std::string& eventToken) {
    // The check is asked again at each event, so a changed answer applies from the next one. With
    // no check set, events are sent.
    if (analyticsDisabled && analyticsDisabled()) return;
    SendAttributionEvent(eventToken);
}

void AttributionBehaviour::TrySendAdViewMilestone(AdTypeCategory category) {
    const PrefName counter = category == AdTypeCategory::Interstitial ? PrefName::AdjustInterstitialAdCounter
                                                                      : PrefName::AdjustRewardedAdCounter;
    // The new count is stored before the token lookup and whether or not sending is disabled. With
    // 4 stored, this view writes 5 and looks up a token for exactly 5. A milestone reached while
    // sending is disabled is therefore not made up for later.
    const int32_t count = Prefs::GetInt(counter, 0) + 1;
    Prefs::SetInt(counter, count);
    const auto& milestones = AttributionEventToken::adMilestoneTokens();
    if (auto byCount = milestones.find(category); byCount != milestones.end())
        if (const std::string* token = Find(byCount->second, count)) TrySendAttributionEvent(*token);
}

void AttributionBehaviour::OnCustomiseSnakeExit() { TrySendAttributionEvent(AttributionEventToken::CUSTOMISE_SNAKE); }
void AttributionBehaviour::OnCustomiseAccessoriesExit() {
    TrySendAttributionEvent(AttributionEventToken::CUSTOMISE_ACCESSORIES);
}
void AttributionBehaviour::OnEnterShop() { TrySendAttributionEvent(AttributionEventToken::ENTER_SHOP); }
void AttributionBehaviour::OnStartPartyGame() { TrySendAttributionEvent(AttributionEventToken::PARTY_GAME_START); }

// Sends one token for each cost whose currency has one, without the amount. Costs in items 10029
// and 10030 together would look up the Gem token twice and so send it twice. Costs without an item
// description, or in an item that is not in currencyMap, are skipped.
void AttributionBehaviour::OnSpendCurrency(const std::vector<ResourceCostDescription>& costs) {
    for (const ResourceCostDescription& cost : costs) {
        if (cost.resourceItemDescription == nullptr) continue;
        auto currency = currencyMap().find(cost.resourceItemDescription->id);
        if (currency == currencyMap().end()) continue;
        if (const std::string* token = Find(AttributionEventToken::currencySpentTokens(),
                                            std::string(engine::EnumName(currency->second))))
            TrySendAttributionEvent(*token);
    }
}

void AttributionBehaviour::OnPurchaseCompletedEvent(const std::optional<std::string>& error, const StoreProduct& product,
                                                    const std::vector<BaseItem*>& items) {
    // A purchase that ended in an error sends neither the product's own event nor the general
    // purchase token.
    if (error) return;
    TrySendPurchaseCompletedEvent(product, items);
    TrySendAttributionEvent(AttributionEventToken::IAP_PURCHASE);
}

void AttributionBehaviour::OnAdView(AdTypeCategory category, bool completed) {
    // An ad that was not watched to completion counts neither as a view nor towards a milestone.
    if (!completed) return;
    TrySendAttributionEvent(AttributionEventToken::AD_VIEW);
    TrySendAdViewMilestone(category);
}

void AttributionBehaviour::OnAdClicked() { TrySendAttributionEvent(AttributionEventToken::AD_CLICK); }

void AttributionBehaviour::OnTutorialCompleted(const TutorialDescription* tutorial) {
    if (tutorial != nullptr && tutorial->notifyAdjust) TrySendAttributionEvent(AttributionEventToken::TUTORIAL_COMPLETE);
}

// Matches the exact level: if level 10 had a token and a player went from 9 to 11, a single call
// with 11 would not send it.
void AttributionBehaviour::OnBattlePassLevelUp(int32_t level) {
    if (const std::string* token = Find(AttributionEventToken::reachBattlePassLevelTokens(), level))
        TrySendAttributionEvent(*token);
}

void AttributionBehaviour::OnReachPlayerLevel(int32_t level) {
    if (const std::string* token = Find(AttributionEventToken::reachPlayerLevelTokens(), level))
        TrySendAttributionEvent(*token);
}

void AttributionBehaviour::OnAchievementUnlock() { TrySendAttributionEvent(AttributionEventToken::ACHIEVEMENT_UNLOCK); }
void AttributionBehaviour::OnJoinClub() { TrySendAttributionEvent(AttributionEventToken::JOIN_CLUB); }

void AttributionBehaviour::OnOpenChest(const std::string& chestType) {
    if (const std::string* token = Find(AttributionEventToken::openChestTokens(), chestType))
        TrySendAttributionEvent(*token);
}

void AttributionBehaviour::OnQuestComplete() { TrySendAttributionEvent(AttributionEventToken::QUEST_COMPLETE); }

void AttributionBehaviour::OnUnlockGameMode(const std::string& gameMode) {
    if (const std::string* token = Find(AttributionEventToken::unlockGameModeTokens(), gameMode))
        TrySendAttributionEvent(*token);
}

// The new consent value itself is not read here. A change matters only once attribution has
// started, in which case StartAttribution runs again; before that it has no effect here.
void AttributionBehaviour::OnConsentChanged(bool) {
    if (isAttributionStarted) StartAttribution();
}

AnalyticsEvent AttributionBehaviour::CreateAttributionEvent(const AnalyticsAttribution& attribution) {
    // A missing field becomes an empty string, so each attribution event carries the same eight
    // parameters.
    auto text = [](const std::optional<std::string>& field) { return field.value_or(std::string()); };
    AnalyticsEvent event(AnalyticsEventName::adjustAttribution);
    // The network is sent twice, here as the acquisition channel and below under its own
    // parameter.
    event.AddParam(AnalyticsEventParameter::acquisitionChannel, text(attribution.network));
    event.AddParam(AnalyticsEventParameter::adjAttrAdgroup, text(attribution.adgroup));
    event.AddParam(AnalyticsEventParameter::adjAttrCampaign, text(attribution.campaign));
    event.AddParam(AnalyticsEventParameter::adjAttrCreative, text(attribution.creative));
    event.AddParam(AnalyticsEventParameter::adjAttrNetwork, text(attribution.network));
    event.AddParam(AnalyticsEventParameter::adjAttrTrackerName, text(attribution.trackerName));
    event.AddParam(AnalyticsEventParameter::adjAttrTrackerToken, text(attribution.trackerToken));
    event.AddParam(AnalyticsEventParameter::adjAttrAdid, text(attribution.adid));
    return event;
}

// There is one slot for a waiting attribution, so of several changes between two updates just the
// last is sent.
void AttributionBehaviour::Update() {
    if (!newAttribution) return;
    AnalyticsEvent event = CreateAttributionEvent(*newAttribution);
    // Cleared after the event is built from it but before sending, so an attribution that arrives
    // during the send is kept for the next update.
    newAttribution.reset();
    AnalyticsSuite::SendUnmodified(event);
}

}  // namespace brenmoor
