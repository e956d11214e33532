#pragma once
// Gifts between guild members. Its calls come with the backend client.
#include "backend/services/IWebService.h"

namespace brenmoor {

class IGuildGiftService : public virtual IWebService {};

}  // namespace brenmoor
