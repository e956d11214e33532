#pragma once
// The news feed, the news menu and the local notifications: the service's hosts and cache, the
// manager, the notification configuration, factory, launch handlers and analytics, and the
// templates and openers of the news menu.
namespace brenmoor {

class MainController;

// Points the news service at the data folder and the configured hosts (https only, plain
// http only on loopback); without hosts the cache alone is read.
void ConfigureNewsService();
// The notification configuration, factory, the two launch handlers (news first), the manager
// over them and its analytics.
void BuildNotificationManagers(MainController& mc);
void BuildNewsManager(MainController& mc);
// The news menu's templates and the openers of the news action, links and pictures.
void InstallNewsMenus();
void UninstallNewsMenus();

}  // namespace brenmoor
