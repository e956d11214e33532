#include "backend/services/OnlineWebService.h"

#include "backend/WebServiceRequestManager.h"
#include "core/time/IGameDateTime.h"

namespace brenmoor {

DateTime OnlineWebService::Now() const { return clock_ != nullptr ? clock_->NowUtc() : DateTime::UtcNow(); }

void OnlineWebService::Queue(std::shared_ptr<WebServiceRequest> request) {
    if (requests_ != nullptr) requests_->AddRequest(std::move(request));
}

}  // namespace brenmoor
