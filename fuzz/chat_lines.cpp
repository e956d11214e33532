// Arbitrary bytes as guild chat deliveries: each input is split into a message id, a sender, a
// sequence and a JSON payload and handed to one long-lived chat manager as an added or a
// withdrawn message, through the word filter and the trim, with no crash and never more than
// the kept lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "data/descriptions/ProfanityFilterDescription.h"
#include "net/protocol/MessengerPayloads.h"
#include "net/protocol/MessengerReliableMessages.h"
#include "social/ChatManager.h"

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
    static brenmoor::ProfanityFilterDescription filter = [] {
        brenmoor::ProfanityFilterDescription made;
        made.words = {"darn", "heck"};
        made.isolatedWords = {"ass"};
        made.ignoreChars = " .-_*";
        made.maskChar = '*';
        return made;
    }();
    static brenmoor::ChatManager chat(nullptr);
    chat.profanityFilterDescription(&filter);

    std::string_view input(reinterpret_cast<const char*>(data), size);
    if (input.empty()) return 0;
    const char op = input.front();
    input.remove_prefix(1);
    const std::string_view id = Take(input);
    const std::string_view sender = Take(input);
    const int sequence = static_cast<int>(std::strtol(std::string(Take(input)).c_str(), nullptr, 10));
    if (op == 'r') {
        brenmoor::RemoveMessengerMessageReliableMessage removal;
        removal.messageId = id;
        chat.OnRemoveMessage(removal, sequence);
    } else {
        brenmoor::AddMessengerMessageReliableMessage message;
        message.messageId = id;
        message.senderUserId = sender;
        message.jsonPayload = input;
        std::unique_ptr<brenmoor::JsonNode> payload = brenmoor::MessengerPayloads::Create(input);
        if (const auto* line = dynamic_cast<const brenmoor::ChatMessagePayload*>(payload.get()))
            chat.OnChatMessage(message, sequence, *line);
    }
    if (chat.chatMessages().size() > static_cast<std::size_t>(brenmoor::ChatManager::MAX_MESSAGE_COUNT)) std::abort();
    return 0;
}
