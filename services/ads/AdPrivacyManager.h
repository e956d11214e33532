#pragma once
// Placeholder of the ad-privacy consent manager: this build asks for no consent, so the
// request calls back at once.
#include <functional>
#include <memory>

namespace brenmoor {

class IAdPrivacyPlatformManager {
public:
    virtual ~IAdPrivacyPlatformManager() = default;
};

class IAdPrivacyManager {
public:
    virtual ~IAdPrivacyManager() = default;
    virtual bool ShouldRequestConsent() const = 0;
    virtual void TryRequestConsent(std::function<void()> callback) = 0;
    virtual void Destroy() = 0;
};

class AdPrivacyPlatformFactory {
public:
    static std::unique_ptr<IAdPrivacyPlatformManager> Create() { return std::make_unique<IAdPrivacyPlatformManager>(); }
};

class AdPrivacyManager final : public IAdPrivacyManager {
public:
    explicit AdPrivacyManager(std::unique_ptr<IAdPrivacyPlatformManager> platform) : platform_(std::move(platform)) {}
    bool ShouldRequestConsent() const override { return false; }
    void TryRequestConsent(std::function<void()> callback) override {
        if (callback) callback();
    }
    void Destroy() override {}

private:
    std::unique_ptr<IAdPrivacyPlatformManager> platform_;
};

}  // namespace brenmoor
