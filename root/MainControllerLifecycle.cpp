// The main controller's running behaviour: its reaction to pause, focus, background and
// quit, scene loads, connectivity errors, the way back to the main menu, the loading overlay,
// localisation and the release of caches.
#include <algorithm>
#include <cmath>

#include "backend/SocialNodeCache.h"
#include "backend/WebServiceRequestManager.h"
#include "core/app/DeeplinkManager.h"
#include "core/diagnostics/CrashlyticsLogger.h"
#include "core/time/GameDateTime.h"
#include "core/utils/DebugUtils.h"
#include "data/saves/Prefs.h"
#include "offline/backend/OfflineUserService.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/platform/PlatformRuntime.h"
#include "match/GameManager.h"
#include "presentation/assets/IAssetManager.h"
#include "root/AppLauncher.h"
#include "root/MainController.h"
#include "social/InboxManager.h"
#include "services/ads/AdManager.h"
#include "services/analytics/AnalyticsUtils.h"
#include "services/notifications/NotificationManager.h"
#include "social/AccountManager.h"
#include "data/items/BrenmoorLocalUser.h"
#include "social/FacebookBotUserCache.h"
#include "social/facebook/FacebookSocialPlatformManager.h"
#include "social/GuildManager.h"
#include "ui/localization/I18nConfiguration.h"
#include "ui/localization/ILocalizable.h"
#include "ui/localization/Localization.h"
#include "menus/ErrorMenus.h"
#include "ui/menus/MenuBase.h"
#include "ui/menus/StandardMenus.h"

namespace brenmoor {
namespace {

// The localisation built at start-up; replaced by each InitLocalization.
std::unique_ptr<Localization>& OwnedLocalization() {
    // Created on first use and kept until the process ends. MainController::localization only
    // borrows this object, so it is set again whenever the owner is replaced.
    static std::unique_ptr<Localization> owned;
    return owned;
}

double RealTime() { return engine::Engine::HasCurrent() ? engine::Time::realtimeSinceStartupAsDouble() : 0.0; }

std::string FormatDate(const DateTime& date) { return date.ToIsoString(); }

}  // namespace

// Without a stop time the stopwatch is still running and measures up to now. Started at 10.0 and
// stopped at 12.5 it gives 2.5; still running at 14.0 it gives 4.0.
double MainController::Stopwatch::ElapsedSeconds() const { return stop.value_or(RealTime()) - start; }

// ---- localisation ----

void MainController::InitLocalization() {
    // Dropped before the assignment below destroys the old localisation, whose event this
    // subscription listens to.
    UnsubscribeLanguageLoaded();
    // Starts in the stored language, else the device's, else English; a language the assets do
    // not list shows English.
    OwnedLocalization() = Localization::InitializeDefault(
        engine::Application::assetsPath(), nullptr,
        std::make_unique<DefaultI18nConfiguration>(Prefs::KeyOf(PrefName::LanguageCode),
                                                   engine::PlatformRuntime::Get().device.systemLanguage));
    Localization* owned = OwnedLocalization().get();
    localization = owned;
    // The preference key and the subscription belong to one instance, so both are set anew after
    // each replacement. A load event raised inside InitializeDefault comes too early to reach
    // OnLanguageLoaded.
    owned->SetPreferenceKey(Prefs::KeyOf(PrefName::LanguageCode));
    languageLoaded_ = owned->LanguageLoadedEvent.Subscribe([this] { OnLanguageLoaded(); });
}

void MainController::UnsubscribeLanguageLoaded() { languageLoaded_.Unsubscribe(); }

// Calls Localize on the enabled components that implement ILocalizable. Objects in the
// DontDestroyOnLoad scene are gathered separately, from its roots down through their children.
// Collecting everything before the first call keeps the vector unchanged while it is walked, even
// if a Localize creates components.
void MainController::OnLanguageLoaded() {
    if (!engine::Engine::HasCurrent()) return;
    std::vector<engine::Component*> components = engine::FindObjectsOfType<engine::Component>();
    for (engine::GameObject* root : engine::SceneManager::Get().DontDestroyOnLoadScene().GetRootGameObjects())
        for (engine::Component* component : root->GetComponentsInChildren<engine::Component>())
            components.push_back(component);
    for (engine::Component* component : components) {
        if (!component->enabled()) continue;
        if (auto* localizable = dynamic_cast<ILocalizable*>(component)) localizable->Localize();
    }
}

// ---- pause, background, focus, quit ----

void MainController::OnApplicationPause(bool pause) {
    const char* what = pause ? "backgrounding" : "foregrounding";
    CrashlyticsLogger::Log(std::string("[MainController.OnApplicationPause]: Begin ") + what);
    // Listeners run before the flush, so a change they make to the offline record can still be
    // written by it.
    BackgroundedEvent.Invoke(pause);
    // The phone may end a backgrounded application: the offline record is written first.
    if (pause && offlineUserService != nullptr) offlineUserService->FlushIfDirty();
    // Each path has its own guard on appBackgrounded_, so a repeated pause, or a resume without an
    // earlier pause, reaches the listeners above but does nothing further.
    if (pause)
        OnApplicationBackground();
    else
        OnApplicationForeground();
    CrashlyticsLogger::Log(std::string("[MainController.OnApplicationPause]: Finished ") + what);
}

void MainController::OnApplicationBackground() {
    if (appBackgrounded_) return;
    appBackgrounded_ = true;
    backgroundTime_ = static_cast<float>(RealTime());
    CrashlyticsLogger::Log(engine::Log::Format("[{0}.{1}]: Application backgrounded at {2} seconds since startup.",
                                               "MainController", "OnApplicationBackground", backgroundTime_));
    if (gameDateTime != nullptr) {
        // NowUtc is read before Invalidate, so the stored time comes from the clock as it stood
        // during the session.
        Prefs::SetDateTime(PrefName::LastBackgroundTime, gameDateTime->NowUtc());
        gameDateTime->Invalidate();
    }
    if (notificationManager) notificationManager->ScheduleNotifications();
    if (inboxManager) inboxManager->Save();
    if (gameManager) gameManager->OnApplicationBackground();
    if (adManager) adManager->OnApplicationBackground();
}

// Clears the notifications, tells ads and the game, and only then handles deep links and the
// launch notification. The guard makes a foreground call without an earlier background call do
// nothing.
void MainController::OnApplicationForeground() {
    if (!appBackgrounded_) return;
    appBackgrounded_ = false;
    if (notificationManager) notificationManager->ClearNotifications();
    if (adManager) adManager->OnApplicationForeground();
    if (gameManager) gameManager->OnApplicationForeground(backgroundTime_);
    // Signs in again only when no match is held. This is tested after the game manager's
    // foreground call, so a game which that call removes no longer counts.
    if ((!gameManager || !gameManager->hasGame()) && accountManager) accountManager->ReAuthenticate();
    if (deeplinkManager) deeplinkManager->TryHandleDeeplink();
    if (notificationManager) notificationManager->TryHandleLaunchNotification();
}

void MainController::OnApplicationFocus(bool focus) {
    if (focus == isFocused_) return;
    isFocused_ = focus;
    if (focus)
        OnApplicationFocused();
    else
        OnApplicationUnfocused();
}

void MainController::OnApplicationUnfocused() {
    // Only a GameDateTime records these times; with a null or different clock the cast yields null
    // and the step is skipped.
    if (auto* clock = dynamic_cast<GameDateTime*>(gameDateTime)) clock->SetLastBackgroundedTimes();
}

void MainController::OnApplicationFocused() {
    auto* clock = dynamic_cast<GameDateTime*>(gameDateTime);
    if (clock == nullptr || !clock->IsDeviceTimeMovedForward()) return;
    // With no recorded time a default DateTime stands in, so the message can still be formed. The
    // difference is device minus recorded: 12:00 recorded and 15:00 on the device give three
    // hours.
    const DateTime recorded = clock->LastBackgroundDeviceTime().value_or(DateTime());
    const DateTime device = DateTime::UtcNow();
    const std::string gameTime = FormatDate(recorded);
    const std::string deviceTime = FormatDate(device);
    const std::string diff = (device - recorded).ToString();
    DebugUtils::LogException(std::runtime_error(engine::Log::Format(
        "{0}.{1}: Detected significant device time change. Game time was {2} and device time was {3} (diff: {4})",
        "MainController", "OnApplicationFocused", gameTime, deviceTime, diff)));
    CrashlyticsLogger::Log(engine::Log::Format(
        "[{0}.{1}]: Detected significant device time change. Game time was {2} and device time was {3} (diff: {4})",
        "MainController", "OnApplicationFocused", gameTime, deviceTime, diff));
    ServerErrorReloadMenu::Create();
    isShowingServerTimeError_ = true;
}

void MainController::OnApplicationQuit() {
    // This method does not call OnApplicationBackground, so it repeats the saving steps for a quit
    // that no pause came before.
    if (notificationManager) notificationManager->ScheduleNotifications();
    if (inboxManager) inboxManager->Save();
    if (offlineUserService != nullptr) offlineUserService->FlushIfDirty();
}

// ---- scenes, requests and the main menu ----

void MainController::OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode) {
    std::string text = "[MainController.OnSceneLoaded]: Scene " + scene.name() + " loaded";
    // A stopwatch still running is read up to this moment and is not stopped here. Fractions of a
    // millisecond are cut: 2.3456 seconds is logged as 2345ms.
    if (loadLevelStopwatch_)
        text += " in " +
                std::to_string(static_cast<long long>(std::floor(loadLevelStopwatch_->ElapsedSeconds() * 1000.0))) +
                "ms";
    CrashlyticsLogger::Log(text);
    if (scene.name() == GameConstants::MAIN_MENU_SCENE) {
        Stage("MainMenu loaded");
        if (gameManager) gameManager->TryDestroyGame();
        TryResumeWebServiceRequestManager();
    }
}

void MainController::TryResumeWebServiceRequestManager() {
    if (webServiceRequestManager && !webServiceRequestManager->enabled()) webServiceRequestManager->Resume();
}

void MainController::OnConnectivityError(const WebServiceRequest& request) {
    if (request.webServiceName == "Matchmaker" && request.endpointName == "GetToken")
        AnalyticsUtils::SendConnectionErrorAnalyticsEvent("FailedJoinLobby");
    OfflineReloadMenu::TryCreate();
}

// Picks one of three ways. With a game held, the game manager takes over the trip and the
// callback. From another scene, the callback waits until the main menu scene has loaded. In the
// main menu already, the top menu goes back to the root and the callback runs before this returns.
void MainController::GoToMainMenu(std::function<void()> callback) {
    if (gameManager && gameManager->hasGame()) {
        gameManager->GoToMainMenu(std::move(callback));
        return;
    }
    engine::SceneManager& scenes = engine::SceneManager::Get();
    const std::string active = scenes.ActiveSceneName();
    if (active != GameConstants::MAIN_MENU_SCENE) {
        // Subscribed before the load is requested, so a load that finishes at once is still seen.
        goToMainMenuLoaded_ = scenes.SceneLoadedEvent.Subscribe(
            [this, callback = std::move(callback)](engine::Scene& scene, engine::LoadSceneMode) {
                // Other scenes may load first; the subscription stays until the main menu arrives
                // and then ends, so the callback runs once.
                if (scene.name() != GameConstants::MAIN_MENU_SCENE) return;
                goToMainMenuLoaded_.Unsubscribe();
                if (callback) callback();
            });
        // From the application loading scene no load is requested here: the method only waits for
        // the main menu to arrive.
        if (active != GameConstants::APPLICATION_LOADING_SCENE) {
            AppLauncher* launcher = AppLauncher::instance();
            if (launcher && launcher->assetManager)
                launcher->assetManager->LoadSceneAsync(GameConstants::MAIN_MENU_SCENE, engine::LoadSceneMode::Single);
            else
                scenes.LoadScene(GameConstants::MAIN_MENU_SCENE, engine::LoadSceneMode::Single);
        }
        return;
    }
    if (MenuBase* top = MenuBase::topMenu()) top->BackToRootMenu();
    if (callback) callback();
}

void MainController::StartLoadLevelStopwatch() { loadLevelStopwatch_ = Stopwatch{RealTime(), std::nullopt}; }

// Only the first stop counts: stopping at 12.5 and again at 13.0 keeps 12.5. Without a started
// stopwatch nothing happens.
void MainController::StopLoadLevelStopwatch() {
    if (loadLevelStopwatch_ && !loadLevelStopwatch_->stop) loadLevelStopwatch_->stop = RealTime();
}

// Gives 0 before the first start, the time so far while running, and a fixed value once stopped.
float MainController::GetLoadLevelTime() const {
    return loadLevelStopwatch_ ? static_cast<float>(loadLevelStopwatch_->ElapsedSeconds()) : 0.0f;
}

// ---- loading overlay and caches ----

void MainController::ShowLoadingScreen() { loadingMenu_ = LoadingMenu::Create(MenuBase::topMenu()); }

void MainController::HideLoadingScreen() {
    if (MenuBase* menu = loadingMenu_.Get()) menu->OnBackClick();
    loadingMenu_.Reset();
}

MenuBase* MainController::loadingMenu() const { return loadingMenu_.Get(); }

void MainController::FreeResources() {
    if (facebookBotUserCache) facebookBotUserCache->Clear();
    if (auto* facebook = dynamic_cast<FacebookSocialPlatformManager*>(facebookPlatformManager))
        facebook->TrimUserCache(localUser.get());
    if (socialNodeCache) socialNodeCache->ClearExpiredData();
    if (guildManager) guildManager->TrimCache();
}

void MainController::FreeMatchSocialResources(const std::vector<std::string>& activeUserIds) {
    if (auto* facebook = dynamic_cast<FacebookSocialPlatformManager*>(facebookPlatformManager))
        facebook->TrimUserCache(localUser.get());
    if (!facebookBotUserCache) return;
    // The predicate is true for ids outside the match: with active ids a and b it gives false for
    // a and true for c. It holds the list by reference, so Trim must be done with it before this
    // method returns.
    facebookBotUserCache->Trim([&activeUserIds](const std::string& userId) {
        return std::find(activeUserIds.begin(), activeUserIds.end(), userId) == activeUserIds.end();
    });
}

}  // namespace brenmoor
