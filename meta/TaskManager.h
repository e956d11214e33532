#pragma once
// The task manager: when the local user is ready it starts a task in every free slot of the
// user's task board, and it sends the board's analytics records while it lives.
#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "engine/Event.h"

namespace brenmoor {

class BrenmoorLocalUser;

class TaskManager {
public:
    explicit TaskManager(IMainController& mainController);
    ~TaskManager();
    TaskManager(const TaskManager&) = delete;
    TaskManager& operator=(const TaskManager&) = delete;

    void Destroy();
    BrenmoorLocalUser* localUser() const { return localUser_; }
    // Starts a task in every free slot of the user's board, in slot order; a full board (or
    // none) is left alone and nothing is sent. Run at every user-ready event only: a slot that
    // frees up later waits for the next one.
    void TryCreateTasks(BrenmoorLocalUser* localUser);
    static void StartFreeTasks(BrenmoorLocalUser& user);

private:
    void OnUserReady(BrenmoorLocalUser* user);
    void ReleaseAnalytics();
    BrenmoorLocalUser* localUser_ = nullptr;
    IMainController* mainController_;
    engine::Subscription userReady_;
    bool sendsAnalytics_ = false;

    ManagerJournal::Entry journal_{"TaskManager"};
};

}  // namespace brenmoor
