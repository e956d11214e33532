#pragma once
// The lobby-invite confirmation the deep-link manager opens: the fixed menu
// "Prefabs/LobbyInviteConfirmMenu", shown while the game-action queue is paused.
#include <string>

#include "core/app/DeeplinkManager.h"

namespace brenmoor {

class MenuBase;

class LobbyInvitePrompt final : public ILobbyInvitePrompt {
public:
    static constexpr const char* PREFAB = "Prefabs/LobbyInviteConfirmMenu";

    // False in "ApplicationLoading", while a tutorial action waits in the queue, or while a
    // tutorial other than the final one runs.
    bool CanShow(GameActionQueue* gameActionQueue, TutorialManager* tutorialManager) override;
    void Show(const std::string& gameCode, const std::string& friendName, const std::string& gameMode) override;

    // The invite shown last.
    std::string gameCode, friendName, gameMode;
    // The localised confirmation text.
    std::string text;
    int shownCount = 0;
};

}  // namespace brenmoor
