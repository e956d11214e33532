#pragma once
// The root's part of guilds: the game's guild manager over the guild services of the backend
// in use (online or the device's own), the messenger, the guild chat and the game clock.
#include <memory>
#include <optional>

#include "core/time/DateTime.h"

namespace brenmoor {

class GuildDescription;
class GuildManager;
class MainController;

std::unique_ptr<GuildManager> CreateGuildManager(MainController& mainController,
                                                 const GuildDescription* guildDescription);

// The guild dialogs' and the guild badge's templates, and what the badge reaches of the running
// application (the guild manager).
void InstallGuildDialogs();

// The time of the last line of the guild chat, from which the own guild's channel is
// subscribed; none before the first line.
std::optional<DateTime> LastGuildChatMessageTime(MainController& mainController);

}  // namespace brenmoor
