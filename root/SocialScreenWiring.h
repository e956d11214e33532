#pragma once
// The root's part of the social screen: its templates and the guild browser's, what they reach
// of the running application (the guild manager, the guild info menu), and the main menu's
// friends button opening the social screen.

namespace brenmoor {

void InstallSocialScreen();

}  // namespace brenmoor
