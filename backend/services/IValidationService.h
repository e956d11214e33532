#pragma once
// Changes to the user record that the backend validates. Its calls come with the backend client.
#include "backend/services/IWebService.h"

namespace brenmoor {

class IValidationService : public virtual IWebService {};

}  // namespace brenmoor
