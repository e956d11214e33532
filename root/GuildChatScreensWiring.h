#pragma once
// The root's part of the guild chat screens: their templates and what they reach of the running
// application (the guild, chat, gift and presence managers, the social-node cache, the frame
// timer, the local user and the guild service).
namespace brenmoor {

void InstallGuildChatScreens();

}  // namespace brenmoor
