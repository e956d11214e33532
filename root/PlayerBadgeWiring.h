#pragma once
// Player badges reach Facebook through the main controller's Facebook platform manager, its
// user cache and the bot identity cache.

namespace brenmoor {

// Installs the badges' Facebook layer (once; it follows whichever main controller runs).
void InstallPlayerBadgeFacebook();

}  // namespace brenmoor
