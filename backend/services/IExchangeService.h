#pragma once
// Tokens for the messenger channel. Its calls come with the backend client.
#include "backend/services/IWebService.h"

namespace brenmoor {

class IExchangeService : public virtual IWebService {};

}  // namespace brenmoor
