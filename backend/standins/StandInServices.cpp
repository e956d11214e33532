#include "backend/standins/StandInServices.h"

#include "backend/BackendStandIn.h"
#include "core/app/ThreadDispatcher.h"
#include "core/time/IGameDateTime.h"

namespace brenmoor {

void StandInUserService::GetOrCreateUser(const std::string& analyticsId, UserCallback callback) {
    auto answer = [clock = clock_, analyticsId, callback = std::move(callback)] {
        UserResultNode result = BackendStandIn::Current().GetOrCreateUser(analyticsId);
        if (!result.HasError() && clock != nullptr)
            clock->SetServerDateTime(DateTime::FromUnixMilliseconds(result.serverTime));
        if (callback) callback(result);
    };
    if (ThreadDispatcher::instance() != nullptr) {
        ThreadDispatcher::DispatchOnMainThread(std::move(answer));
    } else {
        answer();
    }
}

std::shared_ptr<IRequest> StandInExchangeService::GetMessengerToken(std::function<void(ExchangeResultNode*)> callback) {
    ExchangeResultNode result;
    result.error = IUserService::NotSupportedError;
    if (callback) callback(&result);
    return nullptr;
}

}  // namespace brenmoor
