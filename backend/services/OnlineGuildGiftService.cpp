/*
 * Builds and queues two validation requests: creating a gift for a transaction id, which reports
 * nothing back, and claiming one by message id, which returns the request.
 */
#include "backend/services/OnlineGuildGiftService.h"

#include "backend/requests/WebServiceRequests.h"

namespace brenmoor {

void OnlineGuildGiftService::CreateGuildIapGift(const std::string& transactionId, const std::string& message) {
    auto request = std::make_shared<ValidationRequest>(name_, "CreateGuildIapGift", Now(), nullptr);
    request->SetParameter("transactionId", JsonValue(transactionId));
    // An empty message is left out, so the request carries no such parameter instead of an empty
    // text.
    if (!message.empty()) request->SetParameter("message", JsonValue(message));
    Queue(std::move(request));
}

std::shared_ptr<IRequest> OnlineGuildGiftService::ClaimGuildGift(const std::string& messageId,
                                                                 std::function<void(ServerResultNode*)> callback) {
    auto request = ValidationRequest::Create(name_, "ClaimGuildGift", Now(), std::move(callback));
    request->SetParameter("messageId", JsonValue(messageId));
    Queue(request);
    return request;
}

}  // namespace brenmoor
