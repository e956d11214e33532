#pragma once
// What every backend service is to the request manager: a name it is registered under and
// the address its calls go to.
#include <string>

namespace brenmoor {

class IWebService {
public:
    virtual ~IWebService() = default;
    virtual const std::string& registeredName() const = 0;
    virtual const std::string& baseUrl() const = 0;
};

}  // namespace brenmoor
