/*
 * Opens a death tip over the current top menu and passes control back through a callback when it
 * is gone. TryCreate checks the requirements first, while the Create overloads go straight to the
 * template. Each path that opens nothing calls back at once, so the caller's flow goes on either
 * way. After a successful open, Show takes the callback and OnDestroy runs it.
 */
#include "menus/match/DeathTipMenu.h"

#include "data/descriptions/DeathTipDescription.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/saves/prefs/HudPrefs.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "match/controller/GameController.h"
#include "match/modes/DeathMatchManager.h"
#include "menus/match/MatchMenuServices.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

namespace {
// Without a description database there is no tip, which the callers treat like a death type that
// has none.
const DeathTipDescription* FindTip(SnakeDeathType deathType) {
    return DescriptionDatabase::HasInstance() ? DeathTipDescription::FindDeathTip(deathType) : nullptr;
}
}  // namespace

void DeathTipMenu::TryCreate(SnakeDeathType deathType, std::function<void()> callback) {
    const DeathTipDescription* tip = FindTip(deathType);
    const IRequirementContext* context =
        MatchMenuServices::Get().requirementContext ? MatchMenuServices::Get().requirementContext() : nullptr;
    // Without a requirement context the tip's conditions cannot be checked, so it counts as not
    // allowed.
    if (tip != nullptr && context != nullptr && tip->CanShow(*context)) {
        Create(*tip, std::move(callback));
        return;
    }
    if (callback) callback();
}

DeathTipMenu* DeathTipMenu::Create(const DeathTipDescription& tip, std::function<void()> callback) {
    // A tip whose template cannot be opened must not hold up the game-over menu.
    if (tip.prefabReference.empty() || !engine::Templates::Get().Contains(tip.prefabReference)) {
        engine::Log::Warning("[DeathTipMenu.Create] no template at '" + tip.prefabReference + "'");
        if (callback) callback();
        return nullptr;
    }
    auto* menu = MenuBase::Create<DeathTipMenu>(tip.prefabReference, MenuBase::topMenu(), true);
    if (menu == nullptr) {
        if (callback) callback();
        return nullptr;
    }
    menu->Show(tip, std::move(callback));
    return menu;
}

DeathTipMenu* DeathTipMenu::Create(SnakeDeathType deathType, std::function<void()> callback) {
    const DeathTipDescription* tip = FindTip(deathType);
    if (tip == nullptr) {
        if (callback) callback();
        return nullptr;
    }
    return Create(*tip, std::move(callback));
}

void DeathTipMenu::Show(const DeathTipDescription& tip, std::function<void()> value) {
    callback = std::move(value);
    // Counted for a tip opened on request too, since both ways of opening end here.
    HudPrefs::IncrementDeathTipShowCount(tip);
    GameController* controller = GameController::instance;
    if (DeathMatchManager* deathMatch = controller != nullptr ? controller->deathMatchManager() : nullptr)
        gameEnded_ = deathMatch->GameEnded.Subscribe([this] {
            // Closed through the menu where there is one; a bare object is destroyed directly.
            // OnDestroy then runs the callback.
            if (MenuBase* menu = gameObject().GetComponent<MenuBase>())
                menu->OnBackClick();
            else
                engine::Destroy(&gameObject());
        });
}

void DeathTipMenu::OnDestroy() {
    gameEnded_.Unsubscribe();
    // Moved to a local and cleared before the call, so the function stays alive while it runs and
    // a repeated OnDestroy finds nothing to call.
    auto done = std::move(callback);
    callback = nullptr;
    if (done) done();
}

}  // namespace brenmoor
