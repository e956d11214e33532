#pragma once
// The presence of other users. Its calls come with the backend client.
#include "backend/services/IWebService.h"

namespace brenmoor {

class IPresenceService : public virtual IWebService {};

}  // namespace brenmoor
