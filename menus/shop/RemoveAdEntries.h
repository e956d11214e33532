#pragma once
// The two shop rows that show how much more store spending removes ads: first the
// interstitials, then (from that cap on) the rewarded videos, whose rewards then come at once.
// The amounts are worked out in exact decimals from the ad manager's caps and the player's
// fulfilled store transactions; each row hides itself outside its own span of spending.
#include <optional>
#include <string>

#include <glm/vec4.hpp>

#include "core/localization/ILocalization.h"
#include "core/utils/Decimal.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "ui/localization/ILocalizable.h"

namespace brenmoor {

namespace engine {
class RectTransform;
class Text;
}  // namespace engine
class AdManager;
class IapTransactionItem;
class PurchaseManager;

class BaseRemoveAdEntry : public engine::Component, public ILocalizable {
public:
    engine::Text* description = nullptr;
    // Its width shows the progress.
    engine::RectTransform* progressBar = nullptr;
    // Its width is the full bar.
    engine::RectTransform* controlRect = nullptr;
    // The colour of the amount inside the text.
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    PurchaseManager* purchaseManager = nullptr;
    AdManager* adManager = nullptr;
    IapTransactionItem* iapTransactionItem = nullptr;
    float progressBarMaxWidth = 0.0f;

    virtual LocalizationIdentifier descriptionLocalizationIdentifier() const = 0;
    // The spending from which the entry is shown.
    virtual std::optional<Decimal> minCap() const { return Decimal(0); }
    // The spending at which the entry goes.
    virtual std::optional<Decimal> cap() const = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Refresh();
    // A language loaded while shown writes the text in it.
    void Localize() override { Refresh(); }

    // "<color=#RRGGBB>amount</color>".
    static std::string AmountText(const glm::vec4& color, const std::string& amount);

private:
    void SetShown(bool shown);
    engine::Subscription purchaseCompleted_;
};

class RemoveInterstitialsEntry final : public BaseRemoveAdEntry {
public:
    LocalizationIdentifier descriptionLocalizationIdentifier() const override {
        return LocalizationIdentifier::ShopRemoveAdsText;
    }
    std::optional<Decimal> cap() const override;
};

class RemoveRewardedEntry final : public BaseRemoveAdEntry {
public:
    LocalizationIdentifier descriptionLocalizationIdentifier() const override {
        return LocalizationIdentifier::ShopInstantRewardsText;
    }
    std::optional<Decimal> minCap() const override;
    std::optional<Decimal> cap() const override;
};

}  // namespace brenmoor
