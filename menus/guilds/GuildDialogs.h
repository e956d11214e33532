#pragma once
// The small dialogs every guild screen uses (a guild error in words, the question before
// leaving the guild or removing a member, the question before an invitation takes the user out
// of the current guild, the word that an application was sent) and the guild badge that names
// a player's guild on player screens and opens the guild's info when touched.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backend/GuildNodeCaches.h"
#include "core/localization/ILocalization.h"
#include "data/nodes/GuildLibrary.h"
#include "data/nodes/GuildNodes.h"
#include "engine/Component.h"
#include "menus/common/ConfirmMenu.h"

namespace brenmoor::engine {
class GameObject;
class Image;
class Text;
}  // namespace brenmoor::engine

namespace brenmoor {

class GuildManager;

// What the badge reaches of the running application (the root sets it).
struct GuildDialogServices {
    std::function<GuildManager*()> guildManager;
    // Opens the guild's info menu, which loads its details; unset, touching a badge does nothing.
    std::function<void(const IBasicGuildNode& guild)> openGuildInfo;
    static GuildDialogServices& Get();
};

class GuildErrorMenu final : public engine::Component {
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/Socials/Guilds/GuildErrorMenu";
    // The text of a failure that names no guild error.
    static constexpr const char* GENERAL_ERROR_KEY = "GuildErrorGeneral";
    engine::Text* messageText = nullptr;

    // Over the top menu, which stays shown.
    static GuildErrorMenu* Create(GuildError error);
    // The error's text ("GuildError_" and its name); the general text for None, which is what
    // a failure without a guild error name reads as.
    void Show(GuildError error);
};

// Confirm runs the action; cancel only closes.
class GuildConfirmMenu final : public ConfirmMenu {
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/Socials/Guilds/GuildConfirmMenu";
    engine::Text* titleText = nullptr;

    static GuildConfirmMenu* Create(LocalizationIdentifier titleLocId, std::function<void()> confirmCallback);
};

// Asked before an invitation's guild is joined while the user is in another one.
class AlreadyInGuildConfirmMenu final : public ConfirmMenu {
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/Socials/Guilds/AlreadyInGuildConfirmMenu";
    engine::Text* messageText = nullptr;

    // `guildName`: the guild of the invitation.
    static AlreadyInGuildConfirmMenu* Create(const std::string& guildName, std::function<void()> confirmCallback);
};

class GuildSuccessMenu final : public engine::Component {
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/Socials/Guilds/GuildSuccessMenu";
    engine::Text* titleText = nullptr;
    engine::Text* bodyText = nullptr;

    static GuildSuccessMenu* Create(LocalizationIdentifier titleId, LocalizationIdentifier bodyId);
};

// A guild's emblem: the sprite of the emblem description of the guild's avatar id.
class GuildAvatarDisplay final : public engine::Component {
public:
    engine::Image* image = nullptr;
    void Show(int32_t avatarId);
    // An id of no emblem changes nothing (the picture and visibility stay); an emblem's id shows
    // its sprite and the widget.
    void Initialise(int32_t avatarId);
    std::optional<int32_t> avatarId() const { return avatarId_; }
    // The sprite last asked for (empty: the id names no emblem).
    const std::string& sprite() const { return sprite_; }

private:
    std::optional<int32_t> avatarId_;
    std::string sprite_;
};

class GuildBadge final : public engine::Component {
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/Socials/Guilds/GuildBadge";
    GuildManager* guildManager = nullptr;
    GuildAvatarDisplay* guildAvatarDisplay = nullptr;
    engine::Text* nameText = nullptr;
    engine::GameObject* container = nullptr;
    engine::GameObject* loadingIndicator = nullptr;

    void Awake() override;
    // A bot's badge shows nothing; a player's looks the guild up through the user-guild cache.
    void Initialize(const std::string& userId, bool isBot);
    // Shown exactly with a guild; none hides the badge.
    void Initialize(const IBasicGuildNode* guild);
    // With a guild, opens its info menu.
    void OnClick();
    void OnDestroy() override;

    // The guild shown (a copy), or none.
    const IBasicGuildNode* guildNode() const { return guildNode_ ? &*guildNode_ : nullptr; }
    bool isLoading() const { return static_cast<bool>(request_); }

private:
    void CancelRequest();

    std::optional<BasicGuildNode> guildNode_;
    BasicGuildNodeCache::RequestHandle request_;
};

// The dialogs' and the badge's templates.
void RegisterGuildDialogTemplates();

}  // namespace brenmoor
