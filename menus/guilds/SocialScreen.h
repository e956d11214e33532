#pragma once
// The social screen, opened by the main menu's friends button: the players tab, the social
// inbox tab (with the count of what waits there) and the guilds tab. The friends screen's own
// parts (the friends list, the invites received, the add-by-code and Facebook buttons) live in
// its first two tabs.
#include "engine/Component.h"

namespace brenmoor {

class GuildsPanel;
class MenuTab;
class PlayersPanel;
class SocialsInboxPanel;

class SocialMenu final : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/Socials/SocialMenu";
    static constexpr const char* SEARCH_GUILD_ENTRY_PREFAB = "Prefabs/Socials/Guilds/SearchGuildEntry";
    static constexpr const char* GUILD_APPLICATION_ENTRY_PREFAB = "Prefabs/Socials/Guilds/GuildApplicationEntry";
    static constexpr const char* RECEIVED_GUILD_INVITE_ENTRY_PREFAB = "Prefabs/Socials/Guilds/ReceivedGuildInviteEntry";

    MenuTab* playersTab = nullptr;
    MenuTab* inboxTab = nullptr;
    MenuTab* guildsTab = nullptr;
    PlayersPanel* playersPanel = nullptr;
    SocialsInboxPanel* socialsInboxPanel = nullptr;
    GuildsPanel* guildsPanel = nullptr;

    // Over the top menu, hiding it, on the players tab.
    static SocialMenu* Create();
    // Switches to one of the three tabs.
    void ShowTab(MenuTab* tab);
};

// The social screen's and the guild browser's templates, drawn with the UI widgets.
void RegisterSocialScreenTemplates();

}  // namespace brenmoor
