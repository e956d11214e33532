/*
 * Turns lifetime spending into a row's text and bar, or hides the row. Awake fills in missing
 * sources and subscribes to completed purchases; enabling, a successful purchase and a language
 * change then all lead to Refresh, which reads spending and caps afresh. The interstitial price
 * ends the first row's span and starts the second's, so both rows read it from the ad manager.
 */
#include "menus/shop/RemoveAdEntries.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/items/BrenmoorLocalUser.h"
#include "data/items/MetaItems.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/shop/ShopMenuServices.h"
#include "meta/PurchaseManager.h"
#include "services/ads/AdManager.h"

namespace brenmoor {

namespace remove_ad_entries {

template <typename T>
T* From(const std::function<T*()>& source) {
    return source ? source() : nullptr;
}

// Clamping keeps the result within 0 to 255, so two hex digits are enough: 0.5 gives 127.5, which
// rounds to 128, or 80 in hex.
int Channel(float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

}  // namespace remove_ad_entries

void BaseRemoveAdEntry::Awake() {
    const ShopMenuServices& services = ShopMenuServices::Get();
    // Sources already set on the entry win over those of the services.
    if (purchaseManager == nullptr) purchaseManager = remove_ad_entries::From(services.purchaseManager);
    if (adManager == nullptr) adManager = remove_ad_entries::From(services.adManager);
    if (iapTransactionItem == nullptr)
        if (BrenmoorLocalUser* user = remove_ad_entries::From(services.localUser))
            iapTransactionItem = user->FindIapTransactionItem();
    if (purchaseManager != nullptr)
        purchaseCompleted_ = purchaseManager->PurchaseCompletedEvent.Subscribe(
            [this](const std::optional<std::string>& error, const StoreProduct&, const std::vector<BaseItem*>&) {
                if (!error.has_value()) Refresh();
            });
}

void BaseRemoveAdEntry::OnEnable() {
    // A bar not laid out yet (the menu's first frame) has its width in its size.
    if (controlRect != nullptr)
        progressBarMaxWidth = controlRect->rect().size.x > 0.0f ? controlRect->rect().size.x : controlRect->sizeDelta.x;
    Refresh();
}

// Not done on disable: a row hidden by Refresh must still hear of a purchase to come back.
void BaseRemoveAdEntry::OnDestroy() { purchaseCompleted_.Unsubscribe(); }

std::string BaseRemoveAdEntry::AmountText(const glm::vec4& color, const std::string& amount) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X", remove_ad_entries::Channel(color.r),
                  remove_ad_entries::Channel(color.g), remove_ad_entries::Channel(color.b));
    return "<color=#" + std::string(hex) + ">" + amount + "</color>";
}

void BaseRemoveAdEntry::Refresh() {
    if (purchaseManager == nullptr || !purchaseManager->isInitialized()) {
        SetShown(false);
        return;
    }
    // The record may be made by the first purchase, after the entry was: look for it again.
    if (iapTransactionItem == nullptr)
        if (BrenmoorLocalUser* user = remove_ad_entries::From(ShopMenuServices::Get().localUser))
            iapTransactionItem = user->FindIapTransactionItem();
    // A user without a purchase record has spent nothing.
    const Decimal spending = Decimal::FromUnits(
        iapTransactionItem != nullptr ? iapTransactionItem->GetLocalCurrencyLifeTimeValue(*purchaseManager) : 0, 2);
    const std::optional<Decimal> from = minCap();
    const std::optional<Decimal> to = cap();
    // The span includes its start and excludes its end. With caps of 5.00 and 10.00, spending of
    // 5.00 hides the first row and shows the second; 10.00 hides both. A missing cap hides the row
    // as well.
    if (!from || !to || spending < *from || !(spending < *to)) {
        SetShown(false);
        return;
    }
    const std::optional<Decimal> remaining = Decimal::Subtract(*to, spending);
    // The bar measures from zero, not from minCap: 7.50 spent towards 10.00 fills three quarters,
    // and with a minCap of 5.00 the second row starts half full.
    const std::optional<float> progress = Decimal::Ratio(spending, *to);
    if (!remaining || !progress) {
        SetShown(false);
        return;
    }
    SetShown(true);
    // The remainder goes to Format as a whole number of hundredths, so 2.50 becomes 250.
    const std::string amount = AmountText(color, purchaseManager->Format(remaining->ScaledToInt32(2)));
    const std::string key(engine::EnumName(descriptionLocalizationIdentifier()));
    if (ILocalization* localization = ILocalization::instance()) {
        localization->SetReplacementToken("amount", amount);
        if (description != nullptr) description->text = localization->GetWithReplacementTokens(key);
    } else if (description != nullptr) {
        description->text = key;
    }
    if (progressBar != nullptr)
        progressBar->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, *progress * progressBarMaxWidth);
}

void BaseRemoveAdEntry::SetShown(bool shown) {
    // Refresh also runs from OnEnable, so an unchanged state is left alone.
    if (gameObject().activeSelf() != shown) gameObject().SetActive(shown);
}

std::optional<Decimal> RemoveInterstitialsEntry::cap() const {
    return adManager != nullptr ? adManager->removeInterstitialAdsLocalCurrencyPrice() : std::nullopt;
}

std::optional<Decimal> RemoveRewardedEntry::minCap() const {
    return adManager != nullptr ? adManager->removeInterstitialAdsLocalCurrencyPrice() : std::nullopt;
}

std::optional<Decimal> RemoveRewardedEntry::cap() const {
    return adManager != nullptr ? adManager->removeRewardedAdsLocalCurrencyPrice() : std::nullopt;
}

}  // namespace brenmoor
