#pragma once
// The match HUD's templates of the name badge over other snakes and the kill-emote bubble,
// built in code under their addresses.

namespace brenmoor {

void RegisterBadgeTemplates();

}  // namespace brenmoor
