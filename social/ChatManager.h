#pragma once
// Placeholder of the chat manager: it takes what the main controller hands it; its own behaviour comes with its subsystem.

namespace brenmoor {

class Messenger;

class ChatManager {
public:
    explicit ChatManager(Messenger* messenger) : messenger_(messenger) {
    }
    ChatManager(const ChatManager&) = delete;
    ChatManager& operator=(const ChatManager&) = delete;

    void Destroy() {}

private:
    Messenger* messenger_;
};

}  // namespace brenmoor
