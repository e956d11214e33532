#pragma once
// Placeholder of the chat manager: it takes what the main controller hands it; its own behaviour comes with its
// subsystem.
#include "core/app/ManagerJournal.h"

namespace brenmoor {

class Messenger;

class ChatManager {
public:
    explicit ChatManager(Messenger* messenger) : messenger_(messenger) {}
    ChatManager(const ChatManager&) = delete;
    ChatManager& operator=(const ChatManager&) = delete;

    void Destroy() { journal_.Destroyed(); }

private:
    Messenger* messenger_;

    ManagerJournal::Entry journal_{"ChatManager"};
};

}  // namespace brenmoor
