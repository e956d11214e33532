#pragma once
// The game-currency price widget: the resource's icon, the amount, an optional free text for
// a zero price, and the amount coloured as unaffordable while the balance is below it (the
// field follows the resources the price would take). Beside it, the currency id tables and
// the amount text of a reward in shop lists.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/Event.h"

namespace brenmoor {

namespace engine {
class Text;
class Transform;
}  // namespace engine
class CostDescription;
class LocalUser;
class RewardDescription;
class ResourceCounter;
class UITextMesh;

class BaseCostField : public engine::Component {
public:
    engine::Transform* costIconContainer = nullptr;
    glm::vec4 unaffordableColor{1.0f, 0.0f, 0.0f, 1.0f};
    // The amount's colour when the first cost was set.
    std::optional<glm::vec4> originalColor;
    std::unique_ptr<CostDescription> cost;
    std::vector<std::unique_ptr<ResourceCounter>> resourceCounters;
    LocalUser* localUser = nullptr;

    BaseCostField();
    ~BaseCostField() override;

    void SetCost(const CostDescription& value);
    void RefreshColor();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    virtual void SetTextsVisibility(bool costTextActive, bool freeTextActive) = 0;
    virtual void SetCostText(const std::string& text) = 0;
    virtual glm::vec4 costTextColor() const = 0;
    virtual void costTextColor(glm::vec4 color) = 0;
    virtual bool hasFreeText() const = 0;

private:
    void StopCounters();
    std::vector<engine::Subscription> counterSubscriptions_;
};

// Both texts are UI texts; the free text is optional.
class CostField : public BaseCostField {
public:
    engine::Text* costText = nullptr;
    engine::Text* freeText = nullptr;

    void SetTextsVisibility(bool costTextActive, bool freeTextActive) override;
    void SetCostText(const std::string& text) override;
    glm::vec4 costTextColor() const override;
    void costTextColor(glm::vec4 color) override;
    bool hasFreeText() const override { return freeText != nullptr; }
};

// The same over signed-distance-field texts.
class MeshTextCostField : public BaseCostField {
public:
    UITextMesh* costText = nullptr;
    UITextMesh* freeText = nullptr;

    void SetTextsVisibility(bool costTextActive, bool freeTextActive) override;
    void SetCostText(const std::string& text) override;
    glm::vec4 costTextColor() const override;
    void costTextColor(glm::vec4 color) override;
    bool hasFreeText() const override { return freeText != nullptr; }
};

struct CurrencyUtils {
    // Promotional gems, paid gems, coins.
    static constexpr std::array<int32_t, 3> CURRENCY_IDS{10030, 10029, 10031};
    // The two gem currencies.
    static constexpr std::array<int32_t, 2> CASH_CURRENCY_IDS{10030, 10029};
    static bool IsCurrencyId(int32_t itemId);
    static bool IsCashCurrencyId(int32_t itemId);
};

struct ShopUtils {
    // A currency reward's count as digits (250 coins: "250"); any other reward "x" and its
    // count (three chests: "x3").
    static std::string GetCountString(const RewardDescription& rewardDescription);
};

}  // namespace brenmoor
