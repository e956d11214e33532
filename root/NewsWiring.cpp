/*
 * Joins the news feed, its menu and the local notifications to the application's managers and the
 * engine. The configure step turns two build settings into checked hosts and gives the shared news
 * service a cache path and, when a host remains, an HTTP client. The build steps fill the
 * controller's notification and news members, and the install step sets callbacks through which
 * the menus reach the manager, pictures, item screens and videos. Hosts must be configured before
 * the menus are installed, since one page setting is worked out from the content host at that
 * moment.
 */
#include "root/NewsWiring.h"
#include "root/HostAddresses.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/BuildSettings.h"
#include "core/app/GameActionQueue.h"
#include "core/app/ThreadDispatcher.h"
#include "core/localization/ILocalization.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/http/CurlHttpClient.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/ItemDescriptionUtils.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "menus/lobby/LobbyInviteConfirmMenu.h"
#include "menus/news/NewsMenu.h"
#include "menus/news/NewsPageElements.h"
#include "menus/video/FullscreenYoutubePlayer.h"
#include "presentation/assets/IAssetManager.h"
#include "root/AppLauncher.h"
#include "offline/tutorial/TutorialManager.h"
#include "root/MainController.h"
#include "services/news/NewsManager.h"
#include "services/news/NewsService.h"
#include "services/notifications/NotificationAnalyticsManager.h"
#include "services/notifications/NotificationConfiguration.h"
#include "services/notifications/NotificationDeepLinkHandlers.h"
#include "services/notifications/NotificationFactory.h"
#include "services/notifications/NotificationManager.h"

namespace brenmoor {

namespace {

// An https address, or a plain one on this device (a test host); anything else is dropped.
std::string CheckedHost(std::string url, const char* what) {
    if (url.empty() || url.rfind("https://", 0) == 0 || IsPlainLoopbackAddress(url)) return url;
    engine::Log::Warning(std::string("[NewsWiring] The news ") + what + " is not an HTTPS address; it is not asked",
                         "news");
    // Callers see a dropped address exactly as an unset one, so a bad setting turns that host off
    // and start-up goes on.
    return std::string();
}

// Gives null when there is no localization, so that no member address is formed from a null
// pointer.
engine::Event<>* LanguageLoadedEventOf(ILocalization* localization) {
    return localization != nullptr ? &localization->LanguageLoadedEvent : nullptr;
}

}  // namespace

void ConfigureNewsService() {
    std::string bucket = CheckedHost(BuildSettings::Get(NewsService::STORAGE_BUCKET_SETTING, ""), "storage bucket");
    std::string host = CheckedHost(BuildSettings::Get(NewsService::CONTENT_HOST_SETTING, ""), "content host");
    std::shared_ptr<engine::IHttpClient> client;
    // With both hosts empty or dropped the client stays null, and the service is still configured
    // with its cache path.
    if (!bucket.empty() || !host.empty()) {
        engine::HttpClientSettings settings;
        // Plain http only when every configured host is on this device.
        settings.allowPlainHttp = (bucket.empty() || IsPlainLoopbackAddress(bucket)) && (host.empty() || IsPlainLoopbackAddress(host));
        settings.defaultTimeoutSeconds = 20;
        // 4 * 1024 * 1024 is 4,194,304 bytes, the cap on one response.
        settings.maxResponseBytes = 4u * 1024u * 1024u;
        // Hands the client's calls to the main thread.
        settings.dispatcher = [](std::function<void()> call) { ThreadDispatcher::DispatchOnMainThread(std::move(call)); };
        client = std::make_shared<engine::CurlHttpClient>(std::move(settings));
    }
    // The hosts are moved away here, so the checks that read them have to stay above.
    NewsService::instance().Configure(engine::Application::persistentDataPath(), std::move(bucket), std::move(host),
                                      std::move(client));
}

// The managers are linked by raw pointers taken as each one is built: configuration and factory
// come before the manager, and the manager before its analytics. The controller's gameActionQueue
// and tutorialManager must already exist, because a pointer read while they are unset stays null
// in the handlers.
void BuildNotificationManagers(MainController& mc) {
    mc.notificationConfiguration = std::make_unique<NotificationConfiguration>(mc);
    mc.notificationFactory = std::make_unique<NotificationFactory>(mc, mc.gameDateTime, mc.localization,
                                                                   LanguageLoadedEventOf(mc.localization));
    std::vector<std::unique_ptr<IDeeplinkHandler>> handlers;
    handlers.push_back(std::make_unique<NotificationNewsDeepLinkHandler>(mc.gameActionQueue.get()));
    handlers.push_back(std::make_unique<NotificatioLobbyInviteDeepLinkHandler>(
        mc.gameActionQueue.get(), mc.tutorialManager.get(), std::make_unique<LobbyInviteConfirmPrompt>()));
    mc.notificationManager = std::make_unique<NotificationManager>(mc.notificationConfiguration.get(),
                                                                   mc.notificationFactory.get(), std::move(handlers));
    mc.notificationAnalyticsManager =
        std::make_unique<NotificationAnalyticsManager>(mc.notificationManager.get(), mc.gameDateTime);
}

// Takes the queue's raw pointer once, so gameActionQueue has to be built before this call.
void BuildNewsManager(MainController& mc) {
    mc.newsManager = std::make_unique<NewsManager>(mc, &NewsService::instance(), mc.localization,
                                                   mc.gameActionQueue.get(), LanguageLoadedEventOf(mc.localization),
                                                   mc.gameDateTime);
}

void InstallNewsMenus() {
    // Template registration needs a running engine; the callbacks below are set with or without
    // one.
    if (engine::Engine::HasCurrent()) RegisterNewsMenuTemplates();
    // Looks the manager up at each call instead of capturing it, so menus follow a manager built
    // or replaced later and get null while there is no controller.
    NewsMenu::managerSource() = []() -> NewsManager* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->newsManager.get() : nullptr;
    };
    ShowNewsGameAction::SetMenuOpener([](ShowNewsGameAction& action) { return NewsMenu::Create(action) != nullptr; });
    NewsPageServices& page = NewsPageServices::Get();
    // Must follow the assignment of managerSource above, or the page would receive the earlier
    // source.
    page.newsManager = NewsMenu::managerSource();
    // A missing launcher, asset manager or texture, or a load that throws a standard exception,
    // gives a null sprite, so one bad address does not break the page.
    page.loadSprite = [](const std::string& address) -> std::shared_ptr<engine::Sprite> {
        AppLauncher* launcher = AppLauncher::instance();
        if (launcher == nullptr || launcher->assetManager == nullptr) return nullptr;
        try {
            engine::Texture* texture = launcher->assetManager->LoadAsset<engine::Texture>(address);
            if (texture == nullptr) return nullptr;
            // The asset stays loaded for the run; the sprite shares it without owning it.
            return engine::Sprite::FromTexture(std::shared_ptr<engine::Texture>(std::shared_ptr<void>(), texture));
        } catch (const std::exception&) {
            return nullptr;
        }
    };
    page.openDescription = [](int32_t descriptionId) {
        const ItemDescription* description = nullptr;
        try {
            description = DescriptionDatabase::instance().FindDescription<ItemDescription>(descriptionId);
        } catch (const std::exception&) {
            // An id of another kind of record names no item: the link goes on to its next rule.
        }
        // False reports that the id names no item; true means the item's screen was asked for,
        // even when there is no local user and null is passed on.
        if (description == nullptr) return false;
        MainController* mc = MainController::instance;
        ItemDescriptionUtils::Open(*description, mc != nullptr ? mc->localUser.get() : nullptr);
        return true;
    };
    page.playVideo = [](const std::string& videoId) { YoutubePlayerUtils::Open(videoId); };
    // This and the content host are read from the service at each call, so they follow a later
    // configuration.
    page.httpClient = [] { return NewsService::instance().httpClient(); };
    page.contentHostBase = [] { return NewsService::instance().contentHostBase(); };
    // Worked out once, unlike the two callbacks above: configuring another content host afterwards
    // leaves this flag as it was until the menus are installed again.
    page.allowPlainHttpPictures = IsPlainLoopbackAddress(NewsService::instance().contentHostBase());
}

void UninstallNewsMenus() {
    NewsMenu::managerSource() = nullptr;
    ShowNewsGameAction::SetMenuOpener(nullptr);
    // Assigning a default-constructed value replaces all the page callbacks at once, while
    // references to the shared object stay valid.
    NewsPageServices::Get() = NewsPageServices();
}

}  // namespace brenmoor
