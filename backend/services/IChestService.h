#pragma once
// Chest opening and the chest queue, over the validation service. Its calls come with the backend client.
#include "backend/services/IWebService.h"

namespace brenmoor {

class IChestService : public virtual IWebService {};

}  // namespace brenmoor
