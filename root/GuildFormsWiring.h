#pragma once
// The root's part of the guild forms and the guild invite menu: their templates, and what they
// reach of the running application (the guild manager, the local user, the user service, the
// friend list and the guild info menu's opener).

namespace brenmoor {

void InstallGuildForms();

}  // namespace brenmoor
