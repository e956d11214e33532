/*
 * Turns the claim of a gift message into rewards on the offline save and a delayed, empty answer.
 * The lookups form a chain in which a null at one step skips the steps after it, while the answer
 * is requested in every case.
 */
#include "offline/backend/OfflineGuildGiftService.h"

#include "backend/offline/OfflineRequest.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GuildDescription.h"
#include "net/protocol/MessengerPayloads.h"
#include "offline/backend/OfflineUserService.h"
#include "offline/messenger/OfflineFakeMessenger.h"

namespace brenmoor {

void OfflineGuildGiftService::CreateGuildIapGift(const std::string&, const std::string&) {}

std::shared_ptr<IRequest> OfflineGuildGiftService::ClaimGuildGift(const std::string& messageId,
                                                                  std::function<void(ServerResultNode*)> callback) {
    const OfflineMessage* message =
        offlineFakeMessenger_ != nullptr ? offlineFakeMessenger_->FindMessage(messageId) : nullptr;
    // The cast gives null for a payload of another type, so such a message grants nothing.
    const auto* gift =
        message != nullptr ? dynamic_cast<const GuildGiftMessagePayload*>(message->payload.get()) : nullptr;
    if (gift != nullptr && userService_ != nullptr && DescriptionDatabase::HasInstance()) {
        auto* description = DescriptionDatabase::instance().FindDescription<GuildGiftDescription>(
            [&](const GuildGiftDescription& candidate) { return candidate.id == gift->giftId; });
        if (description != nullptr) userService_->ApplyRewards(description->rewards);
    }
    // The result lives only while the lambda runs, so the callback must not keep the pointer.
    return OfflineRequest::Create(MIN_ANSWER_SECONDS, MAX_ANSWER_SECONDS, [callback = std::move(callback)] {
        ServerResultNode result;
        if (callback) callback(&result);
    });
}

}  // namespace brenmoor
