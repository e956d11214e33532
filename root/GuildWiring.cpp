#include "root/GuildWiring.h"

#include "backend/services/IGuildService.h"
#include "backend/services/IGuildValidationService.h"
#include "net/realtime/Messenger.h"
#include "root/MainController.h"
#include "social/ChatManager.h"
#include "social/GuildManager.h"

namespace brenmoor {

std::unique_ptr<GuildManager> CreateGuildManager(MainController& mc, const GuildDescription* guildDescription) {
    auto manager = std::make_unique<GuildManager>(mc, mc.guildService.get(), mc.guildValidationService.get(),
                                                  mc.messenger.get(), mc.chatManager.get(), mc.gameDateTime,
                                                  guildDescription);
    manager->SetLastReceivedMessageTimeSource([&mc] { return LastGuildChatMessageTime(mc); });
    return manager;
}

std::optional<DateTime> LastGuildChatMessageTime(MainController&) {
    // The chat manager keeps no lines yet: the channel is subscribed from the current time.
    return std::nullopt;
}

}  // namespace brenmoor
