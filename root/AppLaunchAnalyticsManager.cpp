/*
 * Times the start-up, reports it as one launch event, and builds the snapshot of the player's
 * attributes. The optional stopwatch doubles as the state: while it holds a value the application
 * counts as loading and pauses only stop the clock; once SendLaunchSuccess has reset it, a pause
 * sends a snapshot instead. OnSingletonAwake has to run before Attach, which does nothing without
 * a stopwatch. Control then passes from the first scene load to a snapshot, a one-frame wait and
 * the launch event, where the subscriptions are dropped.
 */
#include "root/AppLaunchAnalyticsManager.h"

#include <algorithm>
#include <random>
#include <map>
#include <vector>

#include "backend/WebServiceRequestManager.h"
#include "core/app/GameConstants.h"
#include "core/localization/ILocalization.h"
#include "core/utils/AndroidUtils.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/PlayerItems.h"
#include "data/items/QueuedChests.h"
#include "data/items/TestBucket.h"
#include "data/saves/Prefs.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/platform/PlatformRuntime.h"
#include "meta/VipManager.h"
#include "root/MainController.h"
#include "services/analytics/AnalyticsSuite.h"
#include "services/analytics/DeltaDnaAnalyticsEvent.h"
#include "social/AccountManager.h"
#include "social/GuildManager.h"
#include "social/ISocialPlatformManager.h"
#include "social/guilds/library/Guild.h"

namespace brenmoor {
namespace {

// The description of that id when it is a T; none otherwise (a profile id may name anything).
template <class T>
const T* Lookup(int32_t id) {
    if (!DescriptionDatabase::HasInstance()) return nullptr;
    // The cast turns a description of another type into null and passes a null through, so callers
    // need only one check for both cases.
    return dynamic_cast<const T*>(DescriptionDatabase::instance().FindDescription<Description>(id));
}

int32_t CountOf(const BrenmoorLocalUser& user, int descriptionId) {
    const ItemDescription* description = Lookup<ItemDescription>(descriptionId);
    // An id that names no item counts as zero, so the stock parameters are still sent.
    return description != nullptr ? user.GetItemCount(*description, false) : 0;
}

template <class T>
std::string AssetNameOf(int32_t id) {
    // Callers pass 0 when there is no profile; an id that finds no T gives an empty name.
    const T* description = Lookup<T>(id);
    return description != nullptr ? description->name : std::string();
}

void AddChestsHeld(DeltaDnaAnalyticsEvent& event, const BrenmoorLocalUser& user) {
    if (!DescriptionDatabase::HasInstance()) return;
    // Grouped by owned type in the order each type first occurs.
    std::vector<std::pair<std::string, int32_t>> groups;
    // Several chest descriptions may share one owned type: two of them with 2 and 3 chests held
    // end up as a single group of 5.
    for (const QueuedChestItemDescription& chest : DescriptionDatabase::instance().FindDescriptions<QueuedChestItemDescription>()) {
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const auto& entry) { return entry.first == chest.analyticsOwnedType; });
        // insert may move the vector's storage, so the iterator it returns replaces the old one
        // before the count is added.
        if (group == groups.end()) group = groups.insert(groups.end(), {chest.analyticsOwnedType, 0});
        group->second += user.GetItemCount(chest, false);
    }
    // Only groups that are really sent enter the total. With 5 chests of a known type and 4 of
    // type "UNDEFINED", the total is 5.
    int32_t chestCount = 0;
    for (const auto& [type, count] : groups) {
        if (type == "UNDEFINED") continue;
        // The owned type doubles as the name of the event parameter, so a new type needs an enum
        // entry of the same name; otherwise it is skipped and not counted.
        auto parameter = engine::EnumFromName<AnalyticsEventParameter>(type);
        if (!parameter) continue;
        event.AddParam(*parameter, count);
        chestCount += count;
    }
    event.AddParam(AnalyticsEventParameter::chestCount, chestCount);
}

// The installation's bucket. When the snapshot is the first to ask, the bucket is drawn from a
// source of its own: the analytics must not shift the shared stream that seeded runs replay.
int32_t TestBucketNumber() {
    if (Prefs::Has(PrefName::TestBucket)) return static_cast<int32_t>(TestBucket::GetBucketNumber());
    engine::SeededRandom own(static_cast<uint32_t>(std::random_device{}()));
    // The private source is in force until this function returns. It is declared before the scope,
    // so it is destroyed after the scope has ended.
    engine::ScopedRandomSource scope(own);
    return static_cast<int32_t>(TestBucket::GetBucketNumber());
}

}  // namespace

void LoadTimeStopwatch::Start() {
    // Starting a running stopwatch must leave since_ alone, or the stretch already running would
    // be lost.
    if (running_) return;
    since_ = engine::Time::realtimeSinceStartupAsDouble();
    running_ = true;
}

void LoadTimeStopwatch::Stop() {
    if (!running_) return;
    // Only finished stretches are banked: 3 seconds running, 10 stopped and 2 running give 5. A
    // second Stop returns above and adds nothing.
    banked_ += engine::Time::realtimeSinceStartupAsDouble() - since_;
    running_ = false;
}

double LoadTimeStopwatch::ElapsedSeconds() const {
    // The stretch still running is added on the fly, so reading the time does not stop the clock.
    return banked_ + (running_ ? engine::Time::realtimeSinceStartupAsDouble() - since_ : 0.0);
}

void AppLaunchAnalyticsManager::OnSingletonAwake() {
    // Creating the stopwatch is what puts the component into its loading state; isLoading, Attach
    // and the pause handling all test for it.
    loadTimeStopwatch_.emplace();
    loadTimeStopwatch_->Start();
    sceneLoaded_ = engine::SceneManager::Get().SceneLoadedEvent.Subscribe(
        [this](engine::Scene& scene, engine::LoadSceneMode) { OnSceneLoaded(scene.name()); });
}

void AppLaunchAnalyticsManager::Attach(MainController& mainController) {
    // One measurement per run: a restart's main controller is not listened to.
    if (isDuplicate() || mainController_ != nullptr || !loadTimeStopwatch_) return;
    mainController_ = &mainController;
    initialization_ = mainController.InitializationEvent.Subscribe([this](IMainController*) { OnInitialization(); });
}

void AppLaunchAnalyticsManager::Detach(MainController& mainController) {
    // Only the controller that was attached may detach; a call from another one leaves the
    // subscriptions untouched. Clearing the pointer below keeps it from outliving its controller.
    if (mainController_ != &mainController) return;
    initialization_.Unsubscribe();
    queuePaused_.Unsubscribe();
    queueResumed_.Unsubscribe();
    mainController_ = nullptr;
}

void AppLaunchAnalyticsManager::OnInitialization() {
    // The request manager is read when the initialisation event arrives, not in Attach. If it is
    // null then, queue pauses simply do not affect the loading time.
    if (mainController_ == nullptr || mainController_->webServiceRequestManager == nullptr) return;
    WebServiceRequestManager& requests = *mainController_->webServiceRequestManager;
    queuePaused_ = requests.PauseEvent.Subscribe([this] {
        if (loadTimeStopwatch_) loadTimeStopwatch_->Stop();
    });
    queueResumed_ = requests.ResumeEvent.Subscribe([this] {
        if (loadTimeStopwatch_) loadTimeStopwatch_->Start();
    });
}

void AppLaunchAnalyticsManager::OnApplicationPause(bool paused) {
    // A second copy of this component must neither touch the measurement nor send a second
    // snapshot.
    if (isDuplicate() || instance() != this) return;
    // During loading a pause stops the clock and a resume starts it again, and no snapshot is sent
    // in either case.
    if (loadTimeStopwatch_) {
        if (paused)
            loadTimeStopwatch_->Stop();
        else
            loadTimeStopwatch_->Start();
        return;
    }
    // After loading, only the move to the background sends a snapshot; coming back sends nothing.
    if (paused) SendGameAttributeUpdateEvent();
}

void AppLaunchAnalyticsManager::OnSceneLoaded(const std::string& sceneName) {
    // The loading scene itself does not end the measurement, and neither does a later scene once
    // the report is under way.
    if (sceneName == GameConstants::APPLICATION_LOADING_SCENE || sendingStarted_ || !loadTimeStopwatch_) return;
    SendGameAttributeUpdateEvent();
    // Set before the coroutine starts, because a second scene may load during the frame it waits
    // and must not start another report.
    sendingStarted_ = true;
    StartCoroutine(SendLaunchSuccess());
}

engine::Routine AppLaunchAnalyticsManager::SendLaunchSuccess() {
    // The wait makes the first frame after the scene load part of the loading time.
    co_await engine::NextFrame{};
    RemoveSubscriptions();
    // The time has to be read before the reset on the next line, which ends the loading state for
    // good.
    const double seconds = loadTimeStopwatch_ ? loadTimeStopwatch_->ElapsedSeconds() : 0.0;
    loadTimeStopwatch_.reset();
    DeltaDnaAnalyticsEvent event(AnalyticsEventName::gameLaunchSuccess);
    event.AddParam(AnalyticsEventParameter::loadTime, seconds);
    AnalyticsSuite::Send(event);
}

void AppLaunchAnalyticsManager::RemoveSubscriptions() {
    sceneLoaded_.Unsubscribe();
    initialization_.Unsubscribe();
    queuePaused_.Unsubscribe();
    queueResumed_.Unsubscribe();
}

void AppLaunchAnalyticsManager::OnSingletonDestroy() { RemoveSubscriptions(); }

// With skin ids 7, 3 and 5, of which 3 and 7 are owned, the sorted order is 3, 5, 7 and the result
// is "101". A character's position is its only link to a skin, so a new id between existing ones
// shifts all later positions.
std::string AppLaunchAnalyticsManager::GetSnakesOwnedString(const BrenmoorLocalUser& localUser) {
    if (!DescriptionDatabase::HasInstance()) return std::string();
    std::vector<int32_t> ids;
    for (const SnakeSkinItemDescription& skin : DescriptionDatabase::instance().FindDescriptions<SnakeSkinItemDescription>())
        ids.push_back(skin.id);
    std::sort(ids.begin(), ids.end());
    std::string owned;
    owned.reserve(ids.size());
    for (int32_t id : ids) owned += localUser.HasItem(id) ? '1' : '0';
    return owned;
}

void AppLaunchAnalyticsManager::SendGameAttributeUpdateEvent() {
    MainController* mc = MainController::instance;
    BrenmoorLocalUser* user = mc != nullptr ? mc->localUser.get() : nullptr;
    // Without a main controller or a local user there is nobody to describe, and no event is sent.
    if (user == nullptr) return;
    DeltaDnaAnalyticsEvent event(AnalyticsEventName::gameAttributeUpdate);
    event.AddParam(AnalyticsEventParameter::transactionLTV, user->GetLifeTimeValue());
    PlayerProfileItem* profile = user->playerProfileItem();
    event.AddParam(AnalyticsEventParameter::playerName, profile != nullptr ? profile->name : std::string());
    // Outside a guild both club parameters are left out; inside one, a missing id or name is sent
    // as an empty string.
    if (const guilds::IGuild* guild = mc->guildManager ? mc->guildManager->guild() : nullptr) {
        event.AddParam(AnalyticsEventParameter::clubID, guild->id().value_or(std::string()));
        event.AddParam(AnalyticsEventParameter::clubName, guild->name().value_or(std::string()));
    }
    if (mc->accountManager) {
        for (ISocialPlatformManager* platform : mc->accountManager->socialPlatforms()) {
            std::optional<std::string> name = platform->analyticsEventParameter();
            // A platform that gives no parameter name, or one the enum does not know, is skipped.
            auto parameter = name ? engine::EnumFromName<AnalyticsEventParameter>(*name) : std::nullopt;
            if (parameter) event.AddParam(*parameter, platform->IsLinked(user));
        }
    }
    // A player without statistics is reported with zeros, so the match parameters below are
    // present in every snapshot.
    GameStatisticsItem* stats = user->gameStatisticsItem();
    event.AddParam(AnalyticsEventParameter::daruzIdezazMatches, stats != nullptr ? stats->daruzIdezazPlayed : 0);
    event.AddParam(AnalyticsEventParameter::deathmatchMatches, stats != nullptr ? stats->deathmatchPlayed : 0);
    event.AddParam(AnalyticsEventParameter::classicMatches, stats != nullptr ? stats->classicPlayed : 0);
    event.AddParam(AnalyticsEventParameter::countryFlag, AssetNameOf<FlagDescription>(profile != nullptr ? profile->flagId : 0));
    event.AddParam(AnalyticsEventParameter::playerIcon,
                   AssetNameOf<AvatarDescription>(profile != nullptr ? profile->avatarId : 0));
    event.AddParam(AnalyticsEventParameter::xpLevel, static_cast<int32_t>(user->GetLevel()));
    PlayerLevelItem* level = user->playerLevelItem();
    event.AddParam(AnalyticsEventParameter::balanceXP, level != nullptr ? level->GetCount() : 0);
    const VipStatus vip = mc->vipManager ? mc->vipManager->status() : VipStatus::NotVIP;
    // Every status other than Confirmed and Accepted is sent as "NotVIP", as is the case of no VIP
    // manager.
    event.AddParam(AnalyticsEventParameter::vipStatus,
                   vip == VipStatus::Confirmed ? "Confirmed" : vip == VipStatus::Accepted ? "Accepted" : "NotVIP");
    event.AddParam(AnalyticsEventParameter::daruzIdezazWins, stats != nullptr ? stats->daruzIdezazWins : 0);
    event.AddParam(AnalyticsEventParameter::daruzIdezazTopThrees, stats != nullptr ? stats->daruzIdezazTopThrees : 0);
    event.AddParam(AnalyticsEventParameter::deathmatchWins, stats != nullptr ? stats->deathmatchWins : 0);
    event.AddParam(AnalyticsEventParameter::deathmatchTopThrees, stats != nullptr ? stats->deathmatchTopThrees : 0);
    // The controller's own localisation takes precedence; the global instance is only the
    // fallback.
    ILocalization* localization = mc->localization != nullptr ? mc->localization : ILocalization::instance();
    event.AddParam(AnalyticsEventParameter::setLanguage,
                   localization != nullptr ? localization->languageCode() : std::string());
    // The numbers are item description ids and must match the description database. They do not
    // follow the order of the parameters, so each pair has to be kept together.
    event.AddParam(AnalyticsEventParameter::fireballStock, CountOf(*user, 12));
    event.AddParam(AnalyticsEventParameter::magnetStock, CountOf(*user, 9));
    event.AddParam(AnalyticsEventParameter::magnetBombStock, CountOf(*user, 10));
    event.AddParam(AnalyticsEventParameter::ghostStock, CountOf(*user, 11));
    event.AddParam(AnalyticsEventParameter::matchCoinRewards, stats != nullptr ? stats->totalWagerReceived : 0);
    event.AddParam(AnalyticsEventParameter::snakesOwned, GetSnakesOwnedString(*user));
    if (engine::PlatformRuntime::Get().device.isAndroid) {
        // An empty identifier is left out of the event instead of being sent as an empty value.
        if (std::string id = AndroidUtils::GetAdvertisingId(); !id.empty())
            event.AddParam(AnalyticsEventParameter::deviceAdvertisingID, id);
        if (std::string id = AndroidUtils::GetAndroidId(); !id.empty())
            event.AddParam(AnalyticsEventParameter::deviceAndroidID, id);
    }
    AddChestsHeld(event, *user);
    event.AddParam(AnalyticsEventParameter::testBucket, TestBucketNumber());
    AnalyticsSuite::Send(event);
}

}  // namespace brenmoor
