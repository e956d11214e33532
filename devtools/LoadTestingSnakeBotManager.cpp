/*
 * Creates the simulated players and drives them from one component. Until the match is ready, a
 * coroutine gives the clients their updates; InitializeForGame then stops it and enables the
 * component, so that Tick takes over. A tick runs a batch of brain jobs for a rotating share of
 * the bots, then the client updates, then a batch of snake steps, and last the grid changes and
 * the sends. Raw bot pointers are held during these steps, so a bot that ends is parked in
 * leftBots_ and freed at a later tick.
 */
#include "devtools/LoadTestingSnakeBotManager.h"

#include <algorithm>

#include "core/app/ThreadDispatcher.h"
#include "core/utils/RandomUtils.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/PelletDescription.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "match/Game.h"
#include "match/controller/GameController.h"
#include "match/modes/DaruzIdezazManager.h"
#include "net/realtime/GameClientUtils.h"
#include "offline/bots/SnakeBotManager.h"

namespace brenmoor {

// Cached once found. While the database has no instance this returns null, and the next call tries
// again.
const SnakeBotDescription* LoadTestingSnakeBotManager::snakeBotDescription() {
    if (snakeBotDescription_ == nullptr && DescriptionDatabase::HasInstance())
        snakeBotDescription_ = DescriptionDatabase::instance().FindDescription<SnakeBotDescription>();
    return snakeBotDescription_;
}

int LoadTestingSnakeBotManager::GetBrainBudget(float deltaTime, int botCount, float decisionUpdateTime) {
    // The offline server's bots follow the same budget, with the same 1/30 s cap.
    static_assert(SnakeBotManager::TARGET_FPS == static_cast<float>(TARGET_FPS));
    return SnakeBotManager::StepsForFrame(deltaTime, botCount, decisionUpdateTime);
}

std::unique_ptr<IGameClient> LoadTestingSnakeBotManager::MakeClient(int botIndex) {
    if (clientFactory) return clientFactory(botIndex);
    return GameClientUtils::Create(true, frameTimer, true, LoadTestingSnakeBot::kTickrate, 0);
}

void LoadTestingSnakeBotManager::Initialize(Game* game) {
    // Keeps Tick off while there is no match; the coroutine started below does the client updates
    // that signing in and connecting need.
    SetEnabled(false);
    game_ = game;
    maxDeltaTime_ = 1.0f / TARGET_FPS;
    for (int index = 0; index < BOT_COUNT; ++index) CreateBot(index, nullptr);
    StopCoroutine(clientUpdateRoutine_);
    clientUpdateRoutine_ = StartCoroutine(UpdateClients());
}

LoadTestingBot* LoadTestingSnakeBotManager::CreateBot(int botIndex, std::shared_ptr<const LocalUserNode> userNode) {
    auto snakeBot = std::make_unique<LoadTestingSnakeBot>(MakeClient(botIndex), realTimeServiceManager, this, botIndex, game_,
                                                          snakeBotDescription(), std::move(userNode), backend);
    snakeBot->DestroyEvent.Add(this, [this](LoadTestingSnakeBot* bot) { OnBotDestroyed(bot); });
    // All bots share the address of timeInfo_, which Tick fills before it schedules their update
    // jobs.
    bots_.push_back(std::make_unique<LoadTestingBot>(std::move(snakeBot), &timeInfo_));
    return bots_.back().get();
}

void LoadTestingSnakeBotManager::InitializeForGame(GameController& gameController) {
    InitializeForGame(LoadTestingMatchContext::FromController(gameController));
}

void LoadTestingSnakeBotManager::InitializeForGame(const LoadTestingMatchContext& context) {
    // The copy is kept for bots that rejoin later, since they miss the loop below.
    context_ = context;
    initializedForGame_ = true;
    daruzIdezazManager_ = context.daruzIdezazManager;
    for (const auto& bot : bots_) bot->snakeBot()->InitializeForGame(context_);
    // Tick updates the clients itself, so a coroutine left running would update them twice a
    // frame.
    StopCoroutine(clientUpdateRoutine_);
    clientUpdateRoutine_ = {};
    SetEnabled(true);
}

engine::Routine LoadTestingSnakeBotManager::UpdateClients() {
    while (true) {
        UpdateEveryClient();
        co_await engine::NextFrame{};
    }
}

void LoadTestingSnakeBotManager::UpdateEveryClient() {
    // A client's update may end its bot (a disconnection): walk a copy, last bot first.
    tempBots_.clear();
    for (const auto& bot : bots_) tempBots_.push_back(bot.get());
    for (auto it = tempBots_.rbegin(); it != tempBots_.rend(); ++it) {
        LoadTestingSnakeBot* snakeBot = (*it)->snakeBot();
        // The pointer of a bot that ended earlier in this walk is still valid, because
        // OnBotDestroyed only moves its owner to leftBots_.
        if (!snakeBot->isBotDestroyed()) snakeBot->UpdateClient();
    }
}

// Returns null also for a bot that has left and is still waiting to rejoin.
LoadTestingBot* LoadTestingSnakeBotManager::FindBot(int botIndex) const {
    for (const auto& bot : bots_)
        if (bot->snakeBot()->botIndex() == botIndex) return bot.get();
    return nullptr;
}

void LoadTestingSnakeBotManager::Awake() { engine::DontDestroyOnLoad(&gameObject()); }

void LoadTestingSnakeBotManager::Update() { Tick(engine::Time::deltaTime()); }

void LoadTestingSnakeBotManager::Tick(float deltaTime) {
    // Frees the bots that ended since the last tick, before this tick collects any pointers.
    leftBots_.clear();

    glm::vec2 safeAreaCenter(0.0f);
    float safeAreaRadiusSqr = 0.0f;
    if (daruzIdezazManager_ != nullptr) {
        const BotTargetCircle circle = SnakeBotManager::ComputeTargetCircle(
            daruzIdezazManager_->safeAreaCenter, daruzIdezazManager_->safeAreaRadius,
            daruzIdezazManager_->nextSafeAreaCenter, daruzIdezazManager_->nextSafeAreaRadius);
        safeAreaCenter = circle.center;
        safeAreaRadiusSqr = circle.radiusSqr;
    }

    // Must come before the count and frameBots_ are taken, because a leaving bot shrinks bots_ and
    // may move botUpdateIndex_.
    TryMakeBotLeaveAndRejoin();

    frameBots_.clear();
    const int count = static_cast<int>(bots_.size());
    const SnakeBotDescription* description = snakeBotDescription();
    const float decisionUpdateTime = description != nullptr ? description->decisionUpdateTime : 0.0f;
    // The cap keeps a long frame from asking for a burst of decisions: a 0.2 s frame counts as
    // 1/30 s.
    const int budget = GetBrainBudget(std::min(deltaTime, maxDeltaTime_), count, decisionUpdateTime);
    // Takes the bots in turn across ticks. With 10 bots, index 8 and a budget of 4, bots 8, 9, 0
    // and 1 decide now and the next tick starts at 2.
    for (int i = 0; i < budget; ++i) {
        LoadTestingBot* bot = bots_[static_cast<std::size_t>(botUpdateIndex_)].get();
        bot->aiTask().safeAreaCenter = safeAreaCenter;
        bot->aiTask().safeAreaRadiusSqr = safeAreaRadiusSqr;
        frameBots_.push_back(bot);
        botUpdateIndex_ = (botUpdateIndex_ + 1) % count;
    }

    std::vector<engine::JobHandle> handles;
    handles.reserve(frameBots_.size());
    for (LoadTestingBot* bot : frameBots_)
        if (bot->aiJob().IsAllocated()) handles.push_back(bot->aiJob().Schedule());
    ThreadDispatcher::CompleteJobs(handles);
    for (LoadTestingBot* bot : frameBots_) bot->snakeBot()->UpdateBotMainThread();

    // Runs between the two batches, when none of their jobs is working on a bot, so a message can
    // change a bot's snake without racing a worker.
    UpdateEveryClient();

    timeInfo_.time = engine::Time::time();
    // The snakes step by the full frame time; only the brain budget uses the capped one.
    timeInfo_.deltaTime = deltaTime;
    handles.clear();
    for (const auto& bot : bots_)
        if (bot->updateJob().IsAllocated()) handles.push_back(bot->updateJob().Schedule());
    ThreadDispatcher::CompleteJobs(handles);
    // The snakes' queued grid changes land in each bot's own grids, on this thread.
    for (const auto& bot : bots_) bot->snakeBot()->ProcessGridModifications();

    tempBots_.clear();
    for (const auto& bot : bots_) tempBots_.push_back(bot.get());
    for (LoadTestingBot* bot : tempBots_)
        if (!bot->snakeBot()->isBotDestroyed()) bot->snakeBot()->TrySendUpdatePlayerMessage(timeInfo_.time);
}

void LoadTestingSnakeBotManager::TryMakeBotLeaveAndRejoin() {
    // Drawn once a tick, so a higher frame rate makes bots leave more often.
    if (bots_.empty() || !RandomUtils::RandomChance(BOT_LEAVING_CHANCE)) return;
    if (game_ == nullptr || game_->gameModeDescription == nullptr ||
        game_->gameModeDescription->gameMode != GameMode::EndlessMode)
        return;
    MakeBotLeaveAndRejoin();
}

bool LoadTestingSnakeBotManager::MakeBotLeaveAndRejoin() {
    const float now = engine::Time::time();
    tempBots_.clear();
    for (const auto& bot : bots_)
        if (bot->snakeBot()->IsSnakeHatched(now)) tempBots_.push_back(bot.get());
    if (tempBots_.empty()) return false;
    // Relies on the integer Range leaving out its upper bound: 3 candidates give an index from 0
    // to 2.
    LoadTestingBot* leaving = tempBots_[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(tempBots_.size())))];
    const int botIndex = leaving->snakeBot()->botIndex();
    // Holding the node keeps it alive through the wait, and passing it on lets the new bot skip
    // the account request.
    std::shared_ptr<const LocalUserNode> userNode = leaving->snakeBot()->userNode();
    leaving->Destroy(engine::Random::Range(0, 2) == 0);
    StartCoroutine(RejoinLater(botIndex, std::move(userNode),
                               engine::Random::Range(REJOIN_MIN_SECONDS, REJOIN_MAX_SECONDS)));
    return true;
}

engine::Routine LoadTestingSnakeBotManager::RejoinLater(int botIndex, std::shared_ptr<const LocalUserNode> userNode,
                                                        float wait) {
    co_await engine::WaitSeconds{wait};
    LoadTestingBot* bot = CreateBot(botIndex, std::move(userNode));
    // Before the match is set up this is skipped, and InitializeForGame reaches the bot through
    // bots_ instead.
    if (enabled() && initializedForGame_) bot->snakeBot()->InitializeForGame(context_);
}

void LoadTestingSnakeBotManager::OnBotDestroyed(LoadTestingSnakeBot* snakeBot) {
    snakeBot->DestroyEvent.RemoveAll(this);
    auto found = std::find_if(bots_.begin(), bots_.end(),
                              [snakeBot](const auto& bot) { return bot->snakeBot() == snakeBot; });
    if (found != bots_.end()) {
        std::erase(frameBots_, found->get());
        // Parked, not freed: the bot is still raising its DestroyEvent, and callers up the stack
        // may hold its pointer.
        leftBots_.push_back(std::move(*found));
        bots_.erase(found);
    }
    // Keeps the index inside the shorter list: with 10 bots and index 9, one leaving gives 9 % 9 =
    // 0.
    botUpdateIndex_ = bots_.empty() ? 0 : botUpdateIndex_ % static_cast<int>(bots_.size());
}

void LoadTestingSnakeBotManager::OnDestroy() {
    // Comes first so that no pending rejoin can create a bot during or after the teardown.
    StopAllCoroutines();
    for (const auto& bot : bots_) {
        // Without this, Destroy would call OnBotDestroyed, which erases from bots_ while this loop
        // walks it.
        bot->snakeBot()->DestroyEvent.RemoveAll(this);
        bot->Destroy();
    }
    bots_.clear();
    leftBots_.clear();
    frameBots_.clear();
}

}  // namespace brenmoor
