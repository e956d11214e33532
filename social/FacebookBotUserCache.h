#pragma once
// Placeholder of the bot user cache: it takes what the main controller hands it; its own behaviour comes with its subsystem.

namespace brenmoor {

class FacebookBotUserCache {
public:
    FacebookBotUserCache() {
    }
    FacebookBotUserCache(const FacebookBotUserCache&) = delete;
    FacebookBotUserCache& operator=(const FacebookBotUserCache&) = delete;

    void Destroy() {}
    void Clear() {}
};

}  // namespace brenmoor
