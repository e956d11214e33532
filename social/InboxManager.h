#pragma once
// Placeholder of the inbox manager: it takes what the main controller hands it; its own behaviour comes with its
// subsystem.
#include "core/app/ManagerJournal.h"

namespace brenmoor {

class IUserService;
class Messenger;

class InboxManager {
public:
    InboxManager(Messenger* messenger, IUserService* userService) : messenger_(messenger), userService_(userService) {}
    InboxManager(const InboxManager&) = delete;
    InboxManager& operator=(const InboxManager&) = delete;

    void Destroy() { journal_.Destroyed(); }

private:
    Messenger* messenger_;
    IUserService* userService_;

    ManagerJournal::Entry journal_{"InboxManager"};
};

}  // namespace brenmoor
