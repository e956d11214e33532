#pragma once
// The presence of guild members. Its calls come with the backend client.
#include "backend/services/IWebService.h"

namespace brenmoor {

class IGuildPresenceService : public virtual IWebService {};

}  // namespace brenmoor
