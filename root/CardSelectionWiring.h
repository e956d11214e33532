#pragma once
// What the card choosers and the new-card counters reach of the main controller.

namespace brenmoor {

// Registers the choosers' templates (when an engine runs) and fills their services.
void InstallCardSelectionMenus();

}  // namespace brenmoor
