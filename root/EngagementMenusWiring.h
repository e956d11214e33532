#pragma once
// The rate-the-app, video, ad-privacy and purchase-complete menus: their templates, and what the ad-privacy
// manager and the consent button reach through the root.
namespace brenmoor {

void InstallEngagementMenus();

}  // namespace brenmoor
