#pragma once
// Placeholder of the popup manager: keeps its popups and listens for the local user.
#include <memory>
#include <vector>
#include "core/app/ManagerJournal.h"

#include "core/app/IMainController.h"
#include "engine/Event.h"

namespace brenmoor {

class GameActionQueue;
class IGameDateTime;

class IPopup {
public:
    virtual ~IPopup() = default;
    virtual void Destroy() {}
};

class PopupManager {
public:
    PopupManager(IMainController& mainController, GameActionQueue* gameActionQueue, IGameDateTime* gameDateTime,
                 std::vector<std::unique_ptr<IPopup>> popups)
        : gameActionQueue_(gameActionQueue), gameDateTime_(gameDateTime), popups_(std::move(popups)) {
        userReady_ = mainController.UserReadyEvent.Subscribe([](BrenmoorLocalUser*) {});
    }
    PopupManager(const PopupManager&) = delete;
    PopupManager& operator=(const PopupManager&) = delete;

    size_t popupCount() const { return popups_.size(); }
    void Destroy() {
        journal_.Destroyed();
        userReady_.Unsubscribe();
        for (auto& popup : popups_) popup->Destroy();
    }

private:
    GameActionQueue* gameActionQueue_;
    IGameDateTime* gameDateTime_;
    std::vector<std::unique_ptr<IPopup>> popups_;
    engine::Subscription userReady_;

    ManagerJournal::Entry journal_{"PopupManager"};
};

}  // namespace brenmoor
