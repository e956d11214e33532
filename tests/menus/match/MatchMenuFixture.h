/*
 * Prepares the shared world for the match menus' tests: the constructor installs a database parsed
 * from JSON, a preference store in a temporary folder, a local user and the menu services, and the
 * destructor takes them down again. Much of this is process-wide state, so whatever one test left
 * behind would reach the next. Test classes derive from it and move the engine with its stepping
 * helpers, which use fixed time steps and so give repeatable timing.
 */
#pragma once
// A small database of currencies, power-ups, a mode and death tips, a local user, a preference
// store and the match menus' templates, for the match menus' tests.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/BaseItem.h"
#include "data/saves/Prefs.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "menus/match/MatchMenuServices.h"
#include "menus/match/MatchMenus.h"
#include "services/analytics/AnalyticsUtils.h"
#include "support/EngineTestSupport.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor::test {

// A description takes two entries: links maps an id and a type to a path, and descriptions holds
// the body under that path with the id repeated. A new one needs both, with the same id. Tests
// count on some of the values, such as showCount 3 on BodyTip and the menu requirement on HeadTip,
// so editing them changes expected results.
inline constexpr const char* kMatchMenusDatabase = R"({"links": [
    {"id": 10029, "path": "PaidGems", "typeName": "ItemDescription"},
    {"id": 10030, "path": "PromoGems", "typeName": "ItemDescription"},
    {"id": 10031, "path": "Coins", "typeName": "ItemDescription"},
    {"id": 10032, "path": "Tokens", "typeName": "ItemDescription"},
    {"id": 20001, "path": "Stars", "typeName": "ItemDescription"},
    {"id": 30001, "path": "Magnet", "typeName": "MagnetPowerUpDescription"},
    {"id": 30002, "path": "Ghost", "typeName": "GhostPowerUpDescription"},
    {"id": 30003, "path": "MagnetCritter", "typeName": "PowerUpCritterDescription"},
    {"id": 30004, "path": "GhostCritter", "typeName": "PowerUpCritterDescription"},
    {"id": 30005, "path": "Endless", "typeName": "EndlessModeDescription"},
    {"id": 30006, "path": "Tutorial", "typeName": "GameplayTutorialModeDescription"},
    {"id": 40001, "path": "BodyTip", "typeName": "DeathTipDescription"},
    {"id": 40002, "path": "LavaTip", "typeName": "DeathTipDescription"},
    {"id": 40003, "path": "HeadTip", "typeName": "DeathTipDescription"}],
  "descriptions": {
    "PaidGems": {"id": 10029, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
    "PromoGems": {"id": 10030, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
    "Coins": {"id": 10031, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
    "Tokens": {"id": 10032, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
    "Stars": {"id": 20001, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
    "Magnet": {"id": 30001, "fullName": "MagnetName", "sortOrder": 2, "uiName": 9, "componentDescriptions": [
        {"_t": "StackableComponentDescription", "id": 1},
        {"_t": "ItemCostComponentDescription", "id": 2, "costs": {"resourceCosts": [], "cashCosts": [{"count": 50}]}}]},
    "Ghost": {"id": 30002, "fullName": "GhostName", "sortOrder": 1, "uiName": 7, "componentDescriptions": [
        {"_t": "StackableComponentDescription", "id": 1},
        {"_t": "ItemCostComponentDescription", "id": 2,
         "costs": {"resourceCosts": [{"resourceItemDescription": 10031, "count": 40}], "cashCosts": []}}]},
    "MagnetCritter": {"id": 30003, "powerUpDescription": 30001},
    "GhostCritter": {"id": 30004, "powerUpDescription": 30002},
    "Endless": {"id": 30005, "gameMode": 0, "powerUpCritters": [30003, 30004]},
    "Tutorial": {"id": 30006, "gameMode": 3},
    "BodyTip": {"id": 40001, "deathType": 1, "prefabReference": "Prefabs/DeathTips/BodyCollision", "showCount": 3,
                "header": "BodyCollisionHeader"},
    "LavaTip": {"id": 40002, "deathType": 4, "prefabReference": "", "showCount": 5, "header": "LavaHeader"},
    "HeadTip": {"id": 40003, "deathType": 2, "prefabReference": "Prefabs/DeathTips/HeadCollision", "showCount": 5,
                "header": "HeadHeader", "requirements": {"menuRequirements": [{"menu": 1}]}}}})";

class MatchMenuTest : public engine::testing::EngineTest {
protected:
    MatchMenuTest()
        : folder_(std::filesystem::temp_directory_path() / ("brenmoor-matchmenus-" + std::to_string(getpid()))),
          store_(folder_) {
        Prefs::Attach(&store_);
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(kMatchMenusDatabase));
        UniqueIdCreator::Reset();
        user = std::make_unique<BrenmoorLocalUser>();
        requirementContext = user->GetDefaultRequirementContext();
        RegisterMatchMenus();
        AnalyticsUtils::ClearSentEvents();
        MatchMenuServices& services = MatchMenuServices::Get();
        services = {};
        // The lambdas read the members when they are called, so a test that replaces user or
        // requirementContext is seen by the menus without setting the services again.
        services.localUser = [this] { return user.get(); };
        services.requirementContext = [this]() -> const IRequirementContext* { return requirementContext.get(); };
    }
    ~MatchMenuTest() override {
        // The services go first because their lambdas capture this. The requirement context was
        // obtained from the user, so it is released before the user. The store is detached while
        // it still exists, since members are destroyed only after this body.
        MatchMenuServices::Get() = {};
        engine::Input::Reset();
        engine::Time::SetTimeScale(1.0f);
        requirementContext.reset();
        user.reset();
        DescriptionDatabase::SetInstance(nullptr);
        UniqueIdCreator::Reset();
        Prefs::Attach(nullptr);
        std::error_code ignored;
        // The overload with an error code reports failure without throwing, so a folder that can't
        // be removed doesn't end the run from inside a destructor.
        std::filesystem::remove_all(folder_, ignored);
    }

    void Frame(float seconds = 1.0f / 60.0f) { engine.Step(seconds); }
    // No window here: the frames take the queued key edges themselves.
    void PressKey(engine::KeyCode key) {
        engine::Input::KeyDown(key);
        engine::Input::BeginFrame();
        engine.Step(1.0f / 60.0f);
        engine::Input::KeyUp(key);
        engine::Input::BeginFrame();
        engine.Step(1.0f / 60.0f);
    }
    // Only whole steps are run, so the time is rounded up: Frames(1.05f) makes 11 steps of 0.1 s,
    // which is 1.1 s. The small margin keeps the rounding error of adding 0.1f repeatedly from
    // causing one step too many. Zero seconds runs no step.
    void Frames(float seconds, float step = 0.1f) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += step) engine.Step(step);
    }
    template <typename T>
    const T* Find(int id) const {
        return DescriptionDatabase::instance().FindDescription<T>(id);
    }
    const ItemDescription& Item(int id) const { return *Find<ItemDescription>(id); }
    std::string TopAddress() const {
        MenuBase* top = MenuBase::topMenu();
        return top != nullptr ? top->address() : std::string("<none>");
    }

    std::unique_ptr<BrenmoorLocalUser> user;
    std::unique_ptr<IRequirementContext> requirementContext;

private:
    // Must stay declared before store_, because members are initialised in declaration order and
    // store_ is built from this path. The process id in the folder name keeps test programs that
    // run side by side apart.
    std::filesystem::path folder_;
    engine::Preferences store_;
};

}  // namespace brenmoor::test
