#pragma once
// Connect tokens for matches. Its calls come with the backend client.
#include "backend/services/IWebService.h"

namespace brenmoor {

class IMatchmakerService : public virtual IWebService {};

}  // namespace brenmoor
