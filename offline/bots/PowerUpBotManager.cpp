/*
 * Steers critters by pairing each announced view that has a model with a bot in bots_. Initialize
 * chooses the bot settings and subscribes to the created and destroyed events, whose handlers add
 * and remove bots. Each Tick asks StepsForFrame how many decisions the frame is worth and
 * continues the rotation where botUpdateIndex_ left it. Initialize has to come before the first
 * Tick, which reads botDescription_ unchecked.
 */
#include "offline/bots/PowerUpBotManager.h"

#include <algorithm>
#include <cmath>

#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/PelletDescription.h"
#include "engine/Time.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "match/entities/MatchEntities.h"
#include "match/entities/PowerUpManager.h"
#include "presentation/views/PowerUpCritterView.h"
#include "simulation/critters/PowerUpBotModel.h"
#include "simulation/critters/PowerUpCritterModel.h"

namespace brenmoor {

namespace {

const PowerUpBotDescription& DefaultBotDescription() {
    static const PowerUpBotDescription description;
    return description;
}

// A frame this many times the decision interval per bot is already absurd; the loop stops there.
constexpr int MAX_UPDATES_PER_BOT_IN_FRAME = 1000;

}  // namespace

PowerUpBotManager::PowerUpBotManager() = default;
PowerUpBotManager::~PowerUpBotManager() = default;

void PowerUpBotManager::Initialize(GameController* gameController) {
    // Set before any early return, so botDescription_ is non-null after every Initialize, even
    // with a null controller.
    botDescription_ = &DefaultBotDescription();
    if (gameController == nullptr) return;
    if (const GameModeDescription* mode = gameController->gameModeDescription())
        if (mode->powerUpSpawner != nullptr && mode->powerUpSpawner->powerUpBot != nullptr)
            botDescription_ = mode->powerUpSpawner->powerUpBot;
    if (MatchEntities* entities = gameController->entities())
        powerUpManager_ = engine::WeakRef<PowerUpManager>(entities->powerUpManager());
    snakeManager_ = engine::WeakRef<SnakeManager>(gameController->snakeManager());
    gridReference_ = gameController->gridReference();
    gridObstacles_ = gameController->gridObstacles();
    if (PowerUpManager* powerUps = powerUpManager_.Get()) {
        subscriptions_.push_back(powerUps->PowerUpCritterCreatedEvent.Subscribe(
            [this](PowerUpCritterView* view) { OnCritterViewCreated(view); }));
        subscriptions_.push_back(powerUps->PowerUpCritterDestroyedEvent.Subscribe(
            [this](PowerUpCritterView* view) { OnCritterViewDestroyed(view); }));
    }
}

void PowerUpBotManager::OnDestroy() {
    subscriptions_.clear();
    bots_.clear();
}

// Ten bots with a 0.2 s interval in a 0.05 s frame need 0.05 * 10 / 0.2 = 2.5 decisions, rounded
// up to 3. An interval that is not positive gives every bot one decision.
int PowerUpBotManager::StepsForFrame(float deltaTime, int botCount, float decisionUpdateTime) {
    if (botCount <= 0 || !(deltaTime > 0.0f)) return 0;
    if (!(decisionUpdateTime > 0.0f)) return botCount;
    const float steps = std::ceil(deltaTime * static_cast<float>(botCount) / decisionUpdateTime);
    const float cap = static_cast<float>(botCount) * static_cast<float>(MAX_UPDATES_PER_BOT_IN_FRAME);
    // The negated comparison also catches NaN and infinity, so the cast to int only sees values
    // below the cap.
    if (!(steps < cap)) return static_cast<int>(cap);
    return static_cast<int>(steps);
}

void PowerUpBotManager::OnCritterViewCreated(PowerUpCritterView* view) {
    PowerUpCritterModel* model = view != nullptr ? view->model() : nullptr;
    if (model == nullptr) return;
    std::unique_ptr<PowerUpBotModel> bot = botDescription_->CreateModel();
    // A description whose CreateModel returns nothing still gets a plain bot with the same
    // settings.
    if (!bot) bot = std::make_unique<PowerUpBotModel>(*botDescription_);
    bot->SetContext(model, snakeManager_.Get(), gridReference_, gridObstacles_);
    bots_.push_back(std::move(bot));
}

void PowerUpBotManager::OnCritterViewDestroyed(PowerUpCritterView* view) {
    PowerUpCritterModel* model = view != nullptr ? view->model() : nullptr;
    auto found = std::find_if(bots_.begin(), bots_.end(), [model](const auto& bot) { return bot->model() == model; });
    if (found != bots_.end()) bots_.erase(found);
}

void PowerUpBotManager::Update() { Tick(engine::Time::deltaTime()); }

void PowerUpBotManager::Tick(float deltaTime) {
    lastUpdatedBots_.clear();
    const int n = static_cast<int>(bots_.size());
    // Bots may have gone since the last frame, leaving the index past the end. With no bots, steps
    // is 0 and the modulo by n below is never reached.
    if (botUpdateIndex_ >= n) botUpdateIndex_ = 0;
    const int steps = StepsForFrame(deltaTime, n, botDescription_->decisionUpdateTime);
    for (int step = 0; step < steps; ++step) {
        bots_[static_cast<std::size_t>(botUpdateIndex_)]->Update();
        lastUpdatedBots_.push_back(botUpdateIndex_);
        // With three bots, index 2 and two steps, bots 2 and 0 run and the next frame starts at 1.
        botUpdateIndex_ = (botUpdateIndex_ + 1) % n;
    }
}

}  // namespace brenmoor
