#pragma once
// The inbox row of a received lobby invite: who sent it (once the profile has arrived), the
// lobby's code and mode; Accept joins the lobby, Decline deletes the invite. The invite is
// marked seen once the row has been fully on screen.
#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/Event.h"

namespace brenmoor {

namespace engine {
class Camera;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
class InboxManager;
class InboxMessage;
class LobbyInviteInboxMessage;

struct InboxLobbyInviteServices {
    std::function<InboxManager*()> inboxManager;
    static InboxLobbyInviteServices& Get();
};

class InboxLobbyInviteEntry final : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/PlayWithFriends/InboxLobbyInviteEntry";

    engine::Text* originNameText = nullptr;
    engine::Transform* originAvatarContainer = nullptr;
    engine::Text* gameCodeText = nullptr;
    engine::Transform* gameModeContainer = nullptr;
    engine::Camera* uiCamera = nullptr;
    engine::RectTransform* rectTransform = nullptr;

    // A row under the container for the message; null without a template.
    static InboxLobbyInviteEntry* Create(LobbyInviteInboxMessage& message, engine::Transform* container);
    void Initialize(LobbyInviteInboxMessage& message);
    void Refresh();
    // The message shown, while the inbox still holds it (removed or expired messages go while a
    // hidden inbox menu keeps its rows).
    std::shared_ptr<LobbyInviteInboxMessage> inviteInboxMessage() const;

    // The row's buttons.
    void Accept();
    void Decline();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void TryFlagAsSeen();
    void Listen();
    std::weak_ptr<InboxMessage> message_;
    engine::Subscription updated_;
    bool senderShown_ = false;
};

// Registers the row's template and makes lobby invites draw their rows with it.
void RegisterInboxLobbyInviteEntry();

}  // namespace brenmoor
