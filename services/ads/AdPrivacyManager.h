#pragma once
// Consent to personalised ads and tracking: when the player is asked (the game's consent menu
// or the platform's own request), what is remembered in the preferences, and who hears of a
// change. The rules are AdPrivacyManager's; the platform answers through
// IAdPrivacyPlatformManager.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/descriptions/Description.h"
#include "engine/Event.h"

namespace brenmoor {

// One platform's consent settings.
struct PlatformAdSettings {
    bool enabled = false;
    bool requireConsent = false;
    // Ask through the game's consent menu instead of the platform's request.
    bool showGamePopupBeforeNativePopup = false;
    bool requestConsentOnFirstLaunch = false;
    // Ask again at every multiple of this many ended ad views.
    int32_t requestConsentEveryXAds = 0;
    // From this many earlier menus on, the menu offers "never ask again".
    int32_t showDoNotAskAgainAfterXAttempts = 0;
    BRENMOOR_STRUCT(PlatformAdSettings, enabled, requireConsent, showGamePopupBeforeNativePopup,
                    requestConsentOnFirstLaunch, requestConsentEveryXAds, showDoNotAskAgainAfterXAttempts)
};

class AdSettingsDescription : public Description {
public:
    PlatformAdSettings android;
    PlatformAdSettings iOS;
    BRENMOOR_REFLECT(AdSettingsDescription, Description, android, iOS)
};
BRENMOOR_REGISTER(AdSettingsDescription)

class IAdPrivacyPlatformManager {
public:
    virtual ~IAdPrivacyPlatformManager() = default;
    virtual bool enabled() const = 0;
    virtual bool hasConsented() const = 0;
    virtual bool showGamePopupBeforeNativePopup() const = 0;
    virtual bool requestConsentOnFirstLaunch() const = 0;
    virtual int32_t requestConsentEveryXAds() const = 0;
    virtual int32_t showDoNotAskAgainAfterXAttempts() const = 0;
    virtual void GetDeviceId(std::function<void(const std::string&)> callback) = 0;
    // The callback receives whether tracking was authorised.
    virtual void RequestTrackingAuthorization(std::function<void(bool)> callback) = 0;
    virtual void EnableTracking(std::function<void()> callback) = 0;
};

// This phone platform: the settings are the database's AdSettingsDescription (android); without
// one the consent feature is off.
class AndroidAdPrivacyManager final : public IAdPrivacyPlatformManager {
public:
    bool enabled() const override { return settings().enabled; }
    // With consent required, what the player enabled from the settings button.
    bool hasConsented() const override;
    bool showGamePopupBeforeNativePopup() const override { return settings().showGamePopupBeforeNativePopup; }
    bool requestConsentOnFirstLaunch() const override { return settings().requestConsentOnFirstLaunch; }
    int32_t requestConsentEveryXAds() const override { return settings().requestConsentEveryXAds; }
    int32_t showDoNotAskAgainAfterXAttempts() const override { return settings().showDoNotAskAgainAfterXAttempts; }
    void GetDeviceId(std::function<void(const std::string&)> callback) override {
        if (callback) callback(std::string());
    }
    // The platform's advertising-identifier request: authorised unless ad tracking is limited.
    void RequestTrackingAuthorization(std::function<void(bool)> callback) override;
    // Stores PersonalizedAds.
    void EnableTracking(std::function<void()> callback) override;

    const PlatformAdSettings& settings() const;
    // Replaces the looked-up settings (tests, tools).
    void SetSettings(const PlatformAdSettings& settings) { settings_ = settings; }

private:
    mutable std::optional<PlatformAdSettings> settings_;
};

class IAdPrivacyManager {
public:
    virtual ~IAdPrivacyManager() = default;
    // Raised with the player's answer.
    virtual engine::Event<bool>& ConsentChangedEvent() = 0;
    virtual bool isReady() const { return true; }
    virtual bool enabled() const = 0;
    virtual bool consented() const = 0;
    virtual bool isInGdprRegion() const = 0;
    virtual void GetDeviceId(std::function<void(const std::string&)> callback) = 0;
    virtual bool ShouldRequestConsent() const = 0;
    // The callback runs exactly once, when the question is settled, whatever the answer.
    virtual void TryRequestConsent(std::function<void()> callback) = 0;
    virtual void SetIsInGdprRegion(bool value) = 0;
    virtual void TrySetConsent(bool consented, std::function<void()> callback) = 0;
    virtual void EnableTracking(std::function<void()> callback) = 0;
    // Never ask again.
    virtual void Never() = 0;
    virtual void Destroy() = 0;
};

class AdPrivacyPlatformFactory {
public:
    static std::unique_ptr<IAdPrivacyPlatformManager> Create() { return std::make_unique<AndroidAdPrivacyManager>(); }
};

class AdPrivacyManager final : public IAdPrivacyManager {
public:
    // Opens the game's consent menu; the root installs the menu's Create. The menu ends by
    // calling TrySetConsent and then the callback.
    using ConsentMenuOpener =
        std::function<void(AdPrivacyManager& manager, bool allowNeverAskAgain, std::function<void()> callback)>;
    static ConsentMenuOpener& consentMenuOpener();

    explicit AdPrivacyManager(std::unique_ptr<IAdPrivacyPlatformManager> platform, bool isFirstLaunch = false)
        : platform_(std::move(platform)), isFirstLaunch_(isFirstLaunch) {}

    engine::Event<bool>& ConsentChangedEvent() override { return consentChanged_; }
    bool enabled() const override { return platform_ != nullptr && platform_->enabled(); }
    bool consented() const override { return enabled() && platform_->hasConsented(); }
    bool isInGdprRegion() const override { return isInGdprRegion_; }
    void SetIsInGdprRegion(bool value) override { isInGdprRegion_ = value; }
    void GetDeviceId(std::function<void(const std::string&)> callback) override;
    bool ShouldRequestConsent() const override;
    void TryRequestConsent(std::function<void()> callback) override;
    // Consent asks the platform's tracking authorisation; a refusal is announced at once.
    void TrySetConsent(bool consented, std::function<void()> callback) override;
    void EnableTracking(std::function<void()> callback) override;
    void Never() override;
    void Destroy() override {}

    IAdPrivacyPlatformManager* platformManager() const { return platform_.get(); }

private:
    void RequestTrackingAuthorization(std::function<void()> callback);

    std::unique_ptr<IAdPrivacyPlatformManager> platform_;
    engine::Event<bool> consentChanged_;
    bool isFirstLaunch_ = false;
    bool isInGdprRegion_ = false;
};

}  // namespace brenmoor
