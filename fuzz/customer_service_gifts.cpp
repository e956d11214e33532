// Arbitrary bytes as customer-service deliveries: each input is split into a message id, a
// sequence and a JSON payload and handed to one long-lived gift manager as a gift or an item
// deduction, with no crash; a gift kept waits with the delivered text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "core/app/IMainController.h"
#include "net/protocol/MessengerPayloads.h"
#include "net/protocol/MessengerReliableMessages.h"
#include "social/GiftManager.h"

namespace {
// The next field: the bytes up to a newline (or the rest).
std::string_view Take(std::string_view& input) {
    const std::size_t end = input.find('\n');
    std::string_view field = input.substr(0, end);
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    return field;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static brenmoor::IMainController mainController;
    static brenmoor::GiftManager gifts(mainController, nullptr, nullptr, nullptr);

    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view id = Take(input);
    const int sequence = static_cast<int>(std::strtol(std::string(Take(input)).c_str(), nullptr, 10));
    brenmoor::AddMessengerMessageReliableMessage message;
    message.messageId = id;
    message.jsonPayload = input;
    std::unique_ptr<brenmoor::JsonNode> payload = brenmoor::MessengerPayloads::Create(input);
    if (const auto* gift = dynamic_cast<const brenmoor::SendGiftMessagePayload*>(payload.get()))
        gifts.TryCreateGift(message, sequence, *gift);
    else if (const auto* deduction = dynamic_cast<const brenmoor::DeductItemCountMessagePayload*>(payload.get()))
        gifts.TryDeductItemCount(message, sequence, *deduction);
    for (const auto& pending : gifts.giftMessages())
        if (pending.payload == nullptr) std::abort();
    return 0;
}
