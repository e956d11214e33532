/*
 * Connects the running match and the device's services to the achievement and weekly-challenge
 * managers, which it creates and stores on the main controller. Game creation, readiness, score
 * registration, the local player's end message and game destruction are relayed through one event
 * object that the achievement manager listens to. Readiness opens the relay of end messages and
 * destruction closes it. The two creation methods read other services from the controller, so
 * those have to be in place first.
 */
#include "root/ProgressWiring.h"

#include <string>
#include <vector>

#include "core/app/GameActionQueue.h"
#include "core/events/GameEventMessages.h"
#include "core/events/GameEventMessenger.h"
#include "backend/services/IChallengeService.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/Chests.h"
#include "data/items/WeeklyChallenge.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "match/Game.h"
#include "match/GameManager.h"
#include "match/controller/GameController.h"
#include "meta/AchievementManager.h"
#include "meta/AchievementNotificationManager.h"
#include "meta/WeeklyChallengeController.h"
#include "offline/tutorial/TutorialManager.h"
#include "root/MainController.h"
#include "social/AccountManager.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

// The challenge service as the weekly-challenge controller sees it: the running week's board,
// which the main menu's panel asks for at each showing, draws the device's made-up answer
// delays from a generator of its own, so that seeded offline runs draw as they would without
// the panel. Every other call is passed on as it is.
class WeeklyChallengeServiceForwarder final : public IChallengeService {
public:
    // Holds only a reference, so the wrapped service must outlive this object.
    explicit WeeklyChallengeServiceForwarder(IChallengeService& inner) : inner_(inner) {}
    const std::string& registeredName() const override { return inner_.registeredName(); }
    const std::string& baseUrl() const override { return inner_.baseUrl(); }
    void GetChallengeLeaderboard(Callback<WeeklyChallengeLeaderboardNode> callback) override {
        // The generator is swapped in until this method returns, so it covers the draws made
        // during the inner call and not those made later.
        engine::ScopedRandomSource scope(random_);
        inner_.GetChallengeLeaderboard(std::move(callback));
    }
    void GetChallengeGroupSnapshot(int64_t startTime, Callback<WeeklyChallengeLeaderboardNode> callback) override {
        inner_.GetChallengeGroupSnapshot(startTime, std::move(callback));
    }
    std::shared_ptr<IRequest> GetFriendsLeaderboard(const Description* season,
                                                    Callback<SocialLeaderboardResultNode> callback) override {
        return inner_.GetFriendsLeaderboard(season, std::move(callback));
    }
    std::shared_ptr<IRequest> GetGlobalLeaderboard(const Description* season,
                                                   Callback<SocialLeaderboardResultNode> callback) override {
        return inner_.GetGlobalLeaderboard(season, std::move(callback));
    }
    std::shared_ptr<IRequest> GetRegionalLeaderboard(const Description* season,
                                                     Callback<SocialLeaderboardResultNode> callback) override {
        return inner_.GetRegionalLeaderboard(season, std::move(callback));
    }
    std::shared_ptr<IRequest> GetGlobalHallOfFame(Callback<HallOfFameLeaderboardResultNode> callback) override {
        return inner_.GetGlobalHallOfFame(std::move(callback));
    }

private:
    IChallengeService& inner_;
    // The seed is fixed, so every new forwarder starts the same sequence; successive leaderboard
    // calls on one forwarder continue it.
    engine::SeededRandom random_{1u};
};

namespace {

// The qualify menu opens from its template over the top menu; the action ends when it is gone
// (at once when the template is missing).
bool OpenQualifyMenu(const std::string& menuPrefab, std::function<void()> closed) {
    // On both false returns closed has been neither stored nor called, so the result is the
    // caller's only sign that no menu will report back.
    if (!engine::Templates::Get().Contains(menuPrefab)) return false;
    MenuBase* menu = MenuBase::Create(menuPrefab, MenuBase::topMenu(), false);
    if (menu == nullptr) return false;
    // The handler needs its own id to remove itself, but Add returns the id only after the handler
    // is built. The shared box is captured first and filled afterwards.
    auto id = std::make_shared<engine::HandlerId>(0);
    *id = menu->DestroyEvent.Add([id, closed = std::move(closed)](MenuBase* gone) {
        gone->DestroyEvent.Remove(*id);
        closed();
    });
    return true;
}

}  // namespace

// The messenger is given this object's address, so the subscription has to be undone before the
// object goes; Destroy does that.
ProgressWiring::ProgressWiring(MainController& mainController) : mainController_(&mainController) {
    GameEventMessenger::Subscribe(this, &ProgressWiring::OnGameEventMessage);
}

ProgressWiring::~ProgressWiring() { Destroy(); }

// The null controller pointer marks the work as done, so an explicit call followed by the
// destructor unsubscribes once. The creation methods dereference that pointer and must not be
// called afterwards.
void ProgressWiring::Destroy() {
    if (mainController_ == nullptr) return;
    GameEventMessenger::Unsubscribe(this, &ProgressWiring::OnGameEventMessage);
    gameCreated_.Unsubscribe();
    gameDestroyed_.Unsubscribe();
    gameReady_.Unsubscribe();
    scoreRegistered_.Unsubscribe();
    mainController_ = nullptr;
}

void ProgressWiring::CreateAchievementManagers() {
    MainController& mc = *mainController_;
    if (mc.gameManager) {
        gameCreated_ = mc.gameManager->SubscribeGameCreated([this](Game* game) { OnGameCreated(game); });
        // Listening stops before the destruction is passed on, so an end message published from
        // then on is not relayed until another game is ready.
        gameDestroyed_ = mc.gameManager->GameDestroyedEvent.Subscribe([this](Game*) {
            listening_ = false;
            gameReady_.Unsubscribe();
            scoreRegistered_.Unsubscribe();
            matchEvents_.GameDestroyedEvent();
        });
    }
    // The manager gets the address of a member of this object along with bare pointers to the
    // controller's services, so all of these must stay alive while it uses them.
    mc.achievementManager = std::make_unique<AchievementManager>(
        mc, &matchEvents_, mc.validationService.get(),
        mc.accountManager ? mc.accountManager->remoteAchievements() : nullptr, mc.localUser.get());
    // Built second because it takes the achievement manager just created.
    mc.achievementNotificationManager = std::make_unique<AchievementNotificationManager>(mc.achievementManager.get());
}

void ProgressWiring::CreateWeeklyChallengeController() {
    MainController& mc = *mainController_;
    challengeService_.reset();
    // Without a challenge service no forwarder is made, and the controller below is given null.
    if (mc.challengeService) challengeService_ = std::make_unique<WeeklyChallengeServiceForwarder>(*mc.challengeService);
    mc.weeklyChallengeController = std::make_unique<WeeklyChallengeController>(
        mc.localUser.get(), mc.validationService.get(), challengeService_.get(), mc.gameActionQueue.get(),
        mc.tutorialManager.get(), mc.gameDateTime);
    WeeklyChallengeController* controller = mc.weeklyChallengeController.get();
    TutorialManager* tutorials = mc.tutorialManager.get();
    // The tutorial manager is captured as it is now; if it is null at this point, the trigger does
    // nothing from then on.
    controller->triggerQualifyTutorial = [tutorials] {
        if (tutorials != nullptr) tutorials->TryTriggerTutorial(MenuName::TrophyChallenge, false);
    };
    ShowWeeklyChallengeQualifyMenuGameAction::SetMenuOpener(&OpenQualifyMenu);
}

// Subscriptions to the previous game are dropped first, so its ready or score events cannot be
// taken for the new one's. The creation is relayed even for a null game, which then gets no ready
// subscription.
void ProgressWiring::OnGameCreated(Game* game) {
    matchEvents_.GameCreatedEvent();
    gameReady_.Unsubscribe();
    scoreRegistered_.Unsubscribe();
    if (game == nullptr) return;
    gameReady_ = game->ReadyEvent.Subscribe([this](Game*) { OnGameReady(); });
}

// The score event belongs to the game controller, so it can be subscribed to only once that
// exists. Without a controller or a stats tracker this returns early: after an earlier game was
// destroyed, such a match relays its creation and destruction but no scores and no end.
void ProgressWiring::OnGameReady() {
    GameController* controller = GameController::instance;
    if (controller == nullptr || controller->matchStatsTracker() == nullptr) return;
    scoreRegistered_ =
        controller->GameScoreRegisteredEvent.Subscribe([this] { matchEvents_.GameScoreRegisteredEvent(); });
    listening_ = true;
}

// Messages arrive from construction on, whether or not a match runs. The flag drops end messages
// outside a ready game, and the cast gives null for every other kind of message.
void ProgressWiring::OnGameEventMessage(const GameEventMessagePtr& message) {
    // The match's end for the local player is the publication of its end message.
    if (listening_ && dynamic_cast<const MatchEndMessage*>(message.get()) != nullptr) matchEvents_.MatchEndEvent();
}

}  // namespace brenmoor
