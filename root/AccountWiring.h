#pragma once
// The account offers' and deletion menus: their templates, the openers of the offer actions,
// and what the menus reach of the running application; and the sign-in platforms' own layers
// (the Facebook facade and the picture downloads) over the application's HTTP client.
namespace brenmoor {

void InstallAccountMenus();
// Once per run, before the platform managers are made: the Facebook layer is made and starts
// its initialisation; profile pictures download through the backend's HTTP client.
void InstallSocialPlatformLayers();

}  // namespace brenmoor
