#pragma once
// The account offers' and deletion menus: their templates, the openers of the offer actions,
// and what the menus reach of the running application.
namespace brenmoor {

void InstallAccountMenus();

}  // namespace brenmoor
