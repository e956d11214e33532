#pragma once
// Linking the player's account to sign-in platforms, and finding accounts. Its calls come with the backend client.
#include "backend/services/IWebService.h"

namespace brenmoor {

class IAccountService : public virtual IWebService {};

}  // namespace brenmoor
