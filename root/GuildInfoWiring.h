#pragma once
// The root's part of the guild info menu, the member rows and the member menu: their templates,
// what they reach of the running application, and the badge's opener of the info menu.

namespace brenmoor {

void InstallGuildInfo();

}  // namespace brenmoor
