#pragma once
// The tutorials' menu templates built in code: the black screen that covers queued popups
// and the rewards menu.

namespace brenmoor {

void RegisterTutorialTemplates();

}  // namespace brenmoor
