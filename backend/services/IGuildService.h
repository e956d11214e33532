#pragma once
// Guilds, their members and their search. Its calls come with the backend client.
#include "backend/services/IWebService.h"

namespace brenmoor {

class IGuildService : public virtual IWebService {};

}  // namespace brenmoor
