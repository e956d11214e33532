#include "services/ads/AdPrivacyManager.h"

#include <exception>
#include <string>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/saves/Prefs.h"
#include "engine/Log.h"
#include "engine/platform/PlatformRuntime.h"

namespace brenmoor {

// ---------------------------------------------------------------- the platform

const PlatformAdSettings& AndroidAdPrivacyManager::settings() const {
    if (settings_) return *settings_;
    // Looked up on first use, which may be the launcher's consent check before anything else
    // has read the database: it is read now. Unreadable, the feature reads as off for now.
    static const PlatformAdSettings off;
    const AdSettingsDescription* description = nullptr;
    try {
        description = DescriptionDatabase::instance().FindDescription<AdSettingsDescription>();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("[AdPrivacyManager] no ad settings: ") + e.what());
        return off;
    }
    settings_ = description != nullptr ? description->android : PlatformAdSettings{};
    return *settings_;
}

bool AndroidAdPrivacyManager::hasConsented() const {
    return settings().requireConsent ? Prefs::Is(PrefName::PersonalizedAds, false) : true;
}

void AndroidAdPrivacyManager::RequestTrackingAuthorization(std::function<void(bool)> callback) {
    // Asked afresh each time: the player may have changed the device's setting meanwhile.
    const bool authorised = !engine::PlatformRuntime::Get().GetAdvertisingIdInfo().first;
    if (callback) callback(authorised);
}

void AndroidAdPrivacyManager::EnableTracking(std::function<void()> callback) {
    Prefs::Set(PrefName::PersonalizedAds, true);
    if (callback) callback();
}

// ---------------------------------------------------------------- the rules

AdPrivacyManager::ConsentMenuOpener& AdPrivacyManager::consentMenuOpener() {
    static ConsentMenuOpener opener;
    return opener;
}

void AdPrivacyManager::GetDeviceId(std::function<void(const std::string&)> callback) {
    if (platform_ != nullptr) platform_->GetDeviceId(std::move(callback));
    else if (callback)
        callback(std::string());
}

bool AdPrivacyManager::ShouldRequestConsent() const {
    if (!enabled() || platform_->hasConsented() || Prefs::Has(PrefName::PersonalizedAdsNever)) return false;
    if (platform_->requestConsentOnFirstLaunch() && isFirstLaunch_) return true;
    const int32_t adViews = Prefs::GetInt(PrefName::AdViews, 0);
    if (adViews == 0) return false;
    const int32_t interval = platform_->requestConsentEveryXAds();
    // 0 never asks; -1 (like 1) asks at every ad, without the one division that overflows.
    return interval != 0 && (interval == -1 || adViews % interval == 0);
}

void AdPrivacyManager::TryRequestConsent(std::function<void()> callback) {
    if (!ShouldRequestConsent()) {
        if (callback) callback();
        return;
    }
    if (platform_->showGamePopupBeforeNativePopup()) {
        const ConsentMenuOpener& open = consentMenuOpener();
        if (!open) {
            // Without the menu nothing could answer: go on rather than wait for ever.
            engine::Log::Warning("AdPrivacyManager.TryRequestConsent: no consent menu");
            if (callback) callback();
            return;
        }
        const int32_t attempts = Prefs::GetInt(PrefName::PersonalizedAdRequestAttempts, 0);
        open(*this, attempts >= platform_->showDoNotAskAgainAfterXAttempts(), std::move(callback));
        Prefs::SetInt(PrefName::PersonalizedAdRequestAttempts, Prefs::SaturatingIncrement(attempts));
        return;
    }
    // The platform's own request is made only once.
    Prefs::Set(PrefName::PersonalizedAdsNever, true);
    RequestTrackingAuthorization(std::move(callback));
}

void AdPrivacyManager::RequestTrackingAuthorization(std::function<void()> callback) {
    if (platform_ == nullptr) {
        consentChanged_.Invoke(false);
        if (callback) callback();
        return;
    }
    platform_->RequestTrackingAuthorization([this, callback = std::move(callback)](bool authorised) {
        consentChanged_.Invoke(authorised);
        if (callback) callback();
    });
}

void AdPrivacyManager::TrySetConsent(bool consented, std::function<void()> callback) {
    if (consented) {
        RequestTrackingAuthorization(std::move(callback));
        return;
    }
    consentChanged_.Invoke(false);
    if (callback) callback();
}

void AdPrivacyManager::EnableTracking(std::function<void()> callback) {
    if (platform_ != nullptr) platform_->EnableTracking(std::move(callback));
    else if (callback)
        callback();
}

void AdPrivacyManager::Never() { Prefs::Set(PrefName::PersonalizedAdsNever, true); }

}  // namespace brenmoor
