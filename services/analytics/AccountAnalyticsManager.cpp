/*
 * Adds player parameters to outgoing analytics events and carries the memory of an account switch
 * over a restart. The constructor subscribes to the suite's sending event, and its handler fills
 * in each event through AttachPlayerAnalyticsParams. SwitchedAccount sends the switch event and
 * stores a JSON record in Prefs; TrySendRestoreEvent later compares that record with the account
 * signing in, and on a match sends the restore event and deletes the record.
 */
#include "services/analytics/AccountAnalyticsManager.h"

#include "backend/nodes/LoginNodes.h"
#include "backend/nodes/UserResultNode.h"
#include "core/diagnostics/CrashlyticsLogger.h"
#include "data/saves/Json.h"
#include "data/saves/Prefs.h"
#include "services/analytics/DeltaDnaAnalyticsEvent.h"

#include "data/items/BrenmoorLocalUser.h"
#include "services/analytics/AnalyticsEvent.h"
#include "services/analytics/AnalyticsSuite.h"

namespace brenmoor {
namespace {

// An item the user does not have counts as 0, so a balance is reported in either case.
int32_t CountOf(const BrenmoorLocalUser& user, int descriptionId) {
    BaseItem* item = user.FindItem(descriptionId);
    return item != nullptr ? item->GetCount() : 0;
}

// This name is also stored in the restore record, so renaming a platform value would stop records
// already stored from matching.
std::string PlatformName(const ILoginNode& login) { return std::string(engine::EnumName(login.socialPlatform())); }

}  // namespace

// The keys must stay equal to those ReadRestoreAccountData looks up, since the record outlives the
// process that wrote it.
std::string AccountAnalyticsManager::WriteRestoreAccountData(const RestoreAccountData& data) {
    JsonValue::Object object;
    object.emplace_back("platform", JsonValue(data.platform));
    object.emplace_back("platformId", JsonValue(data.platformId));
    object.emplace_back("analyticsId", JsonValue(data.analyticsId));
    return Json::Serialize(JsonValue(std::move(object)));
}

std::optional<AccountAnalyticsManager::RestoreAccountData> AccountAnalyticsManager::ReadRestoreAccountData(
    const std::string& text) {
    const JsonValue parsed = Json::Deserialize(text);
    if (!parsed.IsObject()) return std::nullopt;
    RestoreAccountData data;
    // Each key is paired with the field it fills. A missing or null key leaves its field empty,
    // while a value that is not a string rejects the whole record: {"platform": "A"} is read with
    // two empty ids, {"platform": 5} gives none.
    for (auto [key, field] : {std::pair{"platform", &data.platform}, {"platformId", &data.platformId},
                              {"analyticsId", &data.analyticsId}}) {
        const JsonValue* value = parsed.Find(key);
        if (value == nullptr || value->IsNull()) continue;
        if (!value->IsString()) return std::nullopt;
        *field = value->AsString();
    }
    return data;
}

void AccountAnalyticsManager::LinkedWithSocialPlatform(const std::vector<PlatformLinkState>& platforms) const {
    DeltaDnaAnalyticsEvent analyticsEvent(AnalyticsEventName::gameAccountLinked);
    for (const PlatformLinkState& platform : platforms) {
        // The parameter arrives as text; a name that is no AnalyticsEventParameter is skipped, and
        // the event still goes out with the others.
        if (auto parameter = engine::EnumFromName<AnalyticsEventParameter>(platform.analyticsParameter))
            analyticsEvent.AddParam(*parameter, platform.isAuthenticated);
    }
    AnalyticsSuite::Send(analyticsEvent);
}

void AccountAnalyticsManager::SwitchedAccount(const ILoginNode& nextLogin, const SwitchAccountResultNode& result,
                                              bool isBackedUp) const {
    const std::string platform = PlatformName(nextLogin);
    const std::string analyticsId = result.analyticsId.value_or(std::string());
    DeltaDnaAnalyticsEvent analyticsEvent(AnalyticsEventName::gameAccountSwitch);
    analyticsEvent.AddParam(AnalyticsEventParameter::accountSwitched, platform);
    analyticsEvent.AddParam(AnalyticsEventParameter::orphaned, !isBackedUp);
    analyticsEvent.AddParam(AnalyticsEventParameter::userIDSwitch, analyticsId);
    AnalyticsSuite::Send(analyticsEvent);
    // There is one key, so a second switch before the restore replaces the earlier record.
    Prefs::RawSetString(ACCOUNT_RESTORE_EVENT_KEY,
                        WriteRestoreAccountData({platform, nextLogin.platformId(), analyticsId}));
}

void AccountAnalyticsManager::TrySendRestoreEvent(const LocalUser* user, const ILoginNode& login) const {
    if (!Prefs::RawHas(ACCOUNT_RESTORE_EVENT_KEY)) return;
    const std::optional<RestoreAccountData> data =
        ReadRestoreAccountData(Prefs::RawGetString(ACCOUNT_RESTORE_EVENT_KEY, ""));
    if (!data) {
        // A damaged record can never match: it is dropped rather than failing the sign-in
        // that reads it (and every later one).
        CrashlyticsLogger::Log("AccountAnalyticsManager: dropped an unreadable pendingRestore");
        Prefs::RawDelete(ACCOUNT_RESTORE_EVENT_KEY);
        return;
    }
    // Without a user the analytics id cannot be compared, and platform and platform id decide
    // alone.
    const bool matches = data->platform == PlatformName(login) && data->platformId == login.platformId() &&
                         (user == nullptr || data->analyticsId == user->analyticsId);
    // A readable record that does not match stays stored, so a later sign-in to the right account
    // can still use it.
    if (!matches) return;
    DeltaDnaAnalyticsEvent analyticsEvent(AnalyticsEventName::gameAccountRestore);
    analyticsEvent.AddParam(AnalyticsEventParameter::accountRestored, data->platform);
    AnalyticsSuite::Send(analyticsEvent);
    // Removed after sending, so that the next sign-in does not report the same restore again.
    Prefs::RawDelete(ACCOUNT_RESTORE_EVENT_KEY);
}

AccountAnalyticsManager::AccountAnalyticsManager(LocalUserSource localUser, PremiumSource hasUnlockedBattlePass)
    : localUser_(std::move(localUser)), hasUnlockedBattlePass_(std::move(hasUnlockedBattlePass)) {
    // The handler captures this, so the subscription must not outlast the object; both Destroy and
    // the destructor end it.
    sending_ = AnalyticsSuite::AnalyticsEventSendingEvent.Subscribe(
        [this](AnalyticsEvent& analyticsEvent) { AttachPlayerAnalyticsParams(analyticsEvent); });
}

AccountAnalyticsManager::~AccountAnalyticsManager() { sending_.Unsubscribe(); }

void AccountAnalyticsManager::Destroy() {
    journal_.Destroyed();
    sending_.Unsubscribe();
}

void AccountAnalyticsManager::AttachPlayerAnalyticsParams(AnalyticsEvent& analyticsEvent) const {
    // The user is fetched anew for each event, so a changed account shows at once. With an empty
    // source or no user the event is left as it is.
    BrenmoorLocalUser* user = localUser_ ? localUser_() : nullptr;
    if (user == nullptr) return;
    analyticsEvent.AddParam(AnalyticsEventParameter::serverId, user->userId);
    analyticsEvent.AddParam(AnalyticsEventParameter::xpLevel, static_cast<int32_t>(user->GetLevel()));
    analyticsEvent.AddParam(AnalyticsEventParameter::coinBalance, CountOf(*user, 10031));
    // Paid and promotional gems are separate items and are reported apart, not as a sum.
    analyticsEvent.AddParam(AnalyticsEventParameter::gemBalancePaid, CountOf(*user, 10029));
    analyticsEvent.AddParam(AnalyticsEventParameter::gemBalancePromo, CountOf(*user, 10030));
    // Added just when true: without this parameter, the pass is locked or no source was given.
    if (hasUnlockedBattlePass_ && hasUnlockedBattlePass_()) analyticsEvent.AddParam(AnalyticsEventParameter::premiumStatus, true);
}

}  // namespace brenmoor
