#pragma once
// Placeholder of the news manager: it takes what the main controller hands it and listens for the local user; its own
// behaviour comes with its subsystem.
#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "engine/Event.h"

namespace brenmoor {

class GameActionQueue;
class ILocalization;
class NewsService;

class NewsManager {
public:
    NewsManager(IMainController& mainController, NewsService* newsService, ILocalization* localization,
                GameActionQueue* gameActionQueue)
        : mainController_(&mainController),
          newsService_(newsService),
          localization_(localization),
          gameActionQueue_(gameActionQueue) {
        userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { OnUserReady(user); });
    }
    NewsManager(const NewsManager&) = delete;
    NewsManager& operator=(const NewsManager&) = delete;

    void Destroy() {
        journal_.Destroyed();
        userReady_.Unsubscribe();
    }
    BrenmoorLocalUser* localUser() const { return localUser_; }

private:
    void OnUserReady(BrenmoorLocalUser* user) { localUser_ = user; }
    BrenmoorLocalUser* localUser_ = nullptr;
    IMainController* mainController_;
    NewsService* newsService_;
    ILocalization* localization_;
    GameActionQueue* gameActionQueue_;
    engine::Subscription userReady_;

    ManagerJournal::Entry journal_{"NewsManager"};
};

}  // namespace brenmoor
