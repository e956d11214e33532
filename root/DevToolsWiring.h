#pragma once
// The root's part of the developer tools. In a developer build (configured with
// BRENMOOR_DEVTOOLS) it installs their templates and services; in the default build it
// installs nothing and names nothing of devtools/, so no tester's tool reaches a player.

namespace brenmoor {

// Whether this build carries the developer tools.
bool DevToolsBuilt();

// The developer tools' templates and what they reach of the running application.
void InstallDevTools();

}  // namespace brenmoor
