#pragma once
// The three-step rate-the-app dialog: does the player enjoy the game? Yes leads to the store
// page, no to a feedback mail; each answer is recorded on the player's rate-the-app item.
#include <functional>
#include <string_view>

#include "engine/Component.h"
#include "engine/Object.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor::engine {
class GameObject;
}

namespace brenmoor {

class RateAppItem;

class RateAppMenu : public engine::Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/RateApp/RateAppMenu";

    // Opens the first question over the top menu, hiding it.
    static RateAppMenu* Create(RateAppItem* rateAppItem, bool allowDismissForever, std::function<void()> callback);
    void Show(RateAppItem* rateAppItem, bool allowDismissForever, std::function<void()> callback);
    // The player enjoys the game: the positive follow-up replaces this menu.
    void OnYesClick();
    // The negative follow-up replaces this menu.
    void OnNoClick();

private:
    void OpenFollowUp(std::string_view templateName);

    RateAppItem* rateAppItem_ = nullptr;
    bool allowDismissForever_ = false;
    std::function<void()> callback_;
};

class RateAppSubsequentMenu : public engine::Component {
public:
    // Shown only when the player may refuse for good.
    engine::WeakRef<engine::GameObject> dismissForeverButton;

    static RateAppSubsequentMenu* Create(std::string_view templateName, RateAppItem* rateAppItem,
                                         bool allowDismissForever, std::function<void()> callback, MenuBase* prevMenu);
    void Show(RateAppItem* rateAppItem, bool allowDismissForever, std::function<void()> callback);
    virtual void OnYesClick() = 0;
    void OnNoClick() { Dismiss(false); }
    // "Don't ask again".
    void OnDismissClick() { Dismiss(true); }
    // Records the answer on the item, closes the menu and runs the callback.
    void Dismiss(bool dismissForever);

private:
    RateAppItem* rateAppItem_ = nullptr;
    std::function<void()> callback_;
};

class RateAppPositiveMenu final : public RateAppSubsequentMenu {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/RateApp/RateAppPositiveMenu";
    static RateAppSubsequentMenu* Create(RateAppItem* rateAppItem, bool allowDismissForever,
                                         std::function<void()> callback, MenuBase* prevMenu) {
        return RateAppSubsequentMenu::Create(PREFAB_PATH, rateAppItem, allowDismissForever, std::move(callback),
                                             prevMenu);
    }
    // Opens the store page; a player who rated is not asked again.
    void OnYesClick() override;
};

class RateAppNegativeMenu final : public RateAppSubsequentMenu {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/RateApp/RateAppNegativeMenu";
    static constexpr const char* FEEDBACK_SUBJECT = "Feedback";
    static RateAppSubsequentMenu* Create(RateAppItem* rateAppItem, bool allowDismissForever,
                                         std::function<void()> callback, MenuBase* prevMenu) {
        return RateAppSubsequentMenu::Create(PREFAB_PATH, rateAppItem, allowDismissForever, std::move(callback),
                                             prevMenu);
    }
    // Opens the support mail; only the wait restarts.
    void OnYesClick() override;
};

// The three templates: a menu over one canvas; the follow-ups with their "don't ask again"
// button.
void RegisterRateAppMenuTemplates();

}  // namespace brenmoor
