#pragma once
// Makes an empty request of a class named by its plain class name, so that a stored request
// can be read back into the class it was written from.
#include <memory>
#include <string_view>

#include "backend/requests/WebServiceRequest.h"

namespace brenmoor {

class WebServiceRequestRegistry {
public:
    // None for a name that is no request class.
    static std::shared_ptr<WebServiceRequest> Create(std::string_view className);
};

}  // namespace brenmoor
