#pragma once
// Guild changes that the backend validates. Its calls come with the backend client.
#include "backend/services/IWebService.h"

namespace brenmoor {

class IGuildValidationService : public virtual IWebService {};

}  // namespace brenmoor
