#pragma once
// Debug rows that open the meta-game's screens and flows (promo gifts, the VIP gift, the rate-app
// flow, a restart), reset the piggy bank, force interstitials, skip reveal menus, and the
// add-chest-from-bucket menu that shows what a chest bucket can still give.
#include <map>
#include <string>
#include <vector>

#include "devtools/DebugMenu.h"
#include "engine/Component.h"
#include "engine/ui/EventHandlers.h"

namespace brenmoor::engine {
class Button;
class Dropdown;
class Toggle;
class Transform;
}  // namespace brenmoor::engine

namespace brenmoor {

class AdManager;
class AddChestFromBucketDebugResultNode;
class BucketRewardsItemDescription;
struct NewsItemNode;
class PiggyBankManager;
class PromoGiftDescription;

class PromoGiftDebugEntry : public DebugEntry {
public:
    engine::Dropdown* promoGiftsDropdown = nullptr;
    std::vector<const PromoGiftDescription*> promoGifts;

    void Start() override;
    // Closes the top menu and queues the chosen promo gift.
    void OnCompleteClick();
};

class ShowVipGiftDebugEntry : public DebugEntry, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData&) override { OnClick(); }
    // Closes the menu, qualifies the user for VIP when needed and shows the unconfirmed gift.
    void OnClick();
};

class SimulateResetPiggyBankDebugEntry : public DebugEntry, public engine::IPointerClickHandler {
public:
    PiggyBankManager* piggyBankManager = nullptr;

    void Awake() override;
    void OnPointerClick(engine::PointerEventData&) override { OnClick(); }
    void OnClick();
};

class ShowRateAppDebugEntry : public engine::Component, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData&) override { OnClick(); }
    // Closes the menu it sits in and starts the rate-app flow.
    void OnClick();
};

class ToggleForceInterstitialsDebugEntry : public engine::Component {
public:
    engine::Toggle* toggle = nullptr;
    AdManager* adManager = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnToggleChanged(bool value);

private:
    engine::Subscription changed_;
};

// Sits in the item-container reveal menu; hidden as soon as it exists.
class SkipChestRevealMenuButton : public engine::Component, public engine::IPointerClickHandler {
public:
    static constexpr const char* kObjectName = "SkipChestRevealMenuButton";
    void Awake() override;
    void OnPointerClick(engine::PointerEventData&) override { OnClick(); }
    void OnClick();
};

// Sits in the level-up menu.
class SkipLevelUpMenuButton : public engine::Component, public engine::IPointerClickHandler {
public:
    static constexpr const char* kObjectName = "SkipLevelUpMenuButton";
    void OnPointerClick(engine::PointerEventData&) override { OnClick(); }
    void OnClick();
};

class ResetGameDebugEntry : public engine::Component {
public:
    void OnClick() {}
    // Restarts the application in process.
    void OnGameReset();
};

class AddNewWithYoutubeVideoDebugEntry : public engine::Component {
public:
    const NewsItemNode* newsDescription = nullptr;

    void OnClick() {}
    // Whether the news node of `news` with newsDescription's id is `target`'s (by id).
    bool ContainsDescription(const std::vector<const NewsItemNode*>& news, const NewsItemNode& target) const;
};

// How many of each resource a bucket can still give and has given, in a grid of three columns.
class AddChestFromBucketMenu : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/DebugMenu/AddChestFromBucketMenu";

    static constexpr const char* CELL_PREFAB = "Prefabs/DebugMenu/AddChestFromBucketCell";

    // The template of a text cell, instantiated under the grid.
    std::string cellTemplate = CELL_PREFAB;
    engine::Button* addChestsButton = nullptr;
    engine::Transform* grid = nullptr;
    const BucketRewardsItemDescription* bucketRewardsItemDescription = nullptr;

    // Opens the menu over the top menu, hiding it, for the bucket.
    static AddChestFromBucketMenu* Create(const BucketRewardsItemDescription* bucketRewardsItemDescription);
    void SetBucketRewardsItemDescription(const BucketRewardsItemDescription* description);
    void Refresh();
    void OnAddChestsClick() {}
    // Applies the backend's drawn chest: the entry's draw and the queued chest on the user.
    void OnChestsAdded(const AddChestFromBucketDebugResultNode& result);

    // The texts of the grid's cells, row by row.
    std::vector<std::string> CellTexts() const;

private:
    void AddCell(const std::string& text);
};

// The skip buttons, put into the menus they skip: the reveal menus' button (which hides itself
// at once) and the level-up menu's, in the menu's top-left corner.
void AddSkipChestRevealMenuButton(engine::GameObject& menu);
void AddSkipLevelUpMenuButton(engine::GameObject& menu);

}  // namespace brenmoor
