#pragma once
// A sign-in platform, and the factory of the ones this device offers.
#include <memory>
#include <vector>

#include "backend/nodes/LoginNodes.h"

namespace brenmoor {

class IAdPrivacyManager;
class GameActionQueue;

class ISocialPlatformManager {
public:
    virtual ~ISocialPlatformManager() = default;
    virtual SocialPlatform name() const = 0;
    virtual bool isAvailable() const = 0;
    virtual void ReAuthenticate() {}
    virtual void Destroy() {}
};

// Placeholders of the two platforms: neither SDK exists in this build, so neither is available.
class FacebookSocialPlatformManager final : public ISocialPlatformManager {
public:
    explicit FacebookSocialPlatformManager(IAdPrivacyManager* adPrivacyManager) : adPrivacyManager_(adPrivacyManager) {}
    SocialPlatform name() const override { return SocialPlatform::Facebook; }
    bool isAvailable() const override { return false; }

private:
    IAdPrivacyManager* adPrivacyManager_;
};

class GooglePlaySocialPlatformManager final : public ISocialPlatformManager {
public:
    explicit GooglePlaySocialPlatformManager(GameActionQueue* queue) : queue_(queue) {}
    SocialPlatform name() const override { return SocialPlatform::GooglePlay; }
    bool isAvailable() const override { return false; }

private:
    GameActionQueue* queue_;
};

class SocialPlatformFactory {
public:
    // The Facebook and Google Play Games managers that are available, in that order.
    static std::vector<std::unique_ptr<ISocialPlatformManager>> CreateManagers(IAdPrivacyManager* adPrivacyManager,
                                                                               GameActionQueue* queue) {
        std::vector<std::unique_ptr<ISocialPlatformManager>> all;
        all.push_back(std::make_unique<FacebookSocialPlatformManager>(adPrivacyManager));
        all.push_back(std::make_unique<GooglePlaySocialPlatformManager>(queue));
        std::vector<std::unique_ptr<ISocialPlatformManager>> available;
        for (auto& manager : all)
            if (manager->isAvailable()) available.push_back(std::move(manager));
        return available;
    }
};

}  // namespace brenmoor
