#pragma once
// The weekly challenge and the leaderboards. Its calls come with the backend client.
#include "backend/services/IWebService.h"

namespace brenmoor {

class IChallengeService : public virtual IWebService {};

}  // namespace brenmoor
