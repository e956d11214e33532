/*
 * A pellet's view is held in one place at a time: pellets_ while it can be eaten,
 * pelletInterpolations_ while its eater's picture lags, then the three suck-in lists during the
 * flight, and its pool when idle. Initialize must run before messages or frames reach the manager.
 * Update and LateUpdate work as a pair, the first scheduling the flight job and the second
 * collecting its results. OnDestroy detaches the callbacks and lets go of the pools.
 */
#pragma once
// Shows the match's pellets: turns the server's pellet messages into pooled views, lets
// snakes eat them with the timing the player sees (the local snake at once, others when
// their interpolated picture reaches the moment), flies eaten pellets into the eater's mouth
// in one parallel transform job, and spreads a dead snake's pellets over a short time.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/jobs/JobHandle.h"
#include "engine/native/NativeList.h"
#include "match/entities/ShortIdEventHistories.h"
#include "net/protocol/Callback.h"
#include "net/protocol/GameplayEvents.h"
#include "net/protocol/IncomingGameStateMessage.h"
#include "presentation/snake/TransformArray.h"
#include "presentation/views/Fast2DVisibilityChecker.h"
#include "simulation/level/GroundMaps.h"
#include "simulation/level/Point.h"
#include "simulation/models/IPelletManager.h"

namespace brenmoor {

namespace engine {
class Camera;
class Transform;
}  // namespace engine
class GameModeDescription;
class GamePreloader;
class Grid2DMaxRadiusReference;
class GroundMapBuffers;
class IGameClient;
class IMatchSnakes;
class INetworkTime;
class LevelModel;
class ObjectTemplate;
class PelletDescription;
class PelletModel;
class PelletPool;
class PelletView;
class PlayerManager;
class PlayerModel;
class SnakeSkinLoader;
class SnakeView;

// A death pellet message kept until Update can spread it. The sequence is stored so that the
// delayed creation is still ordered correctly against a removal that arrived meanwhile.
struct SequencedAddDeathPellet {
    std::uint16_t id = 0;
    std::int32_t sequence = 0;
    Point position;
    std::uint8_t killerId = 0;
    std::uint8_t playerId = 0;
};

// One pellet's flight, in the local space of the eater's anchor. The start and end values are
// fixed when the flight begins; Update rewrites only localPosition, localScale and completed.
struct PelletSuckedInState {
    float startTime = 0.0f;
    float duration = 0.0f;
    glm::vec3 startLocalPosition{0.0f};
    glm::vec3 startLocalScale{1.0f};
    glm::vec3 endLocalPosition{0.0f};
    glm::vec3 endLocalScale{1.0f};
    bool completed = false;
    glm::vec3 localPosition{0.0f};
    glm::vec3 localScale{1.0f};

    // t = (time - startTime) / duration clamped to 0..1; done at 1.
    void Update(float time);
};

// Moves each sucked-in pellet toward its eater's anchor; a finished one is parked.
struct PelletsSuckedInJob {
    // Must refer to the same storage as the manager's list, since the manager reads the completed
    // flags from its own copy after the job.
    engine::NativeList<PelletSuckedInState> states;
    float time = 0.0f;
    void Execute(int index, engine::Transform& transform) const;
};

// A pellet already removed from the table whose eating is delayed. snakeView may be null if the
// eater was unknown, in which case the pellet is simply destroyed when the time runs out.
struct PelletViewInterpolationTimeLeft {
    PelletView* pelletView = nullptr;
    SnakeView* snakeView = nullptr;
    float interpolationTimeLeft = 0.0f;
};

class PelletManager : public engine::Component, public IPelletManager {
public:
    static constexpr int SPECIAL_PELLET_INITIAL_POOL_SIZE = 10;
    // In seconds between the removal message's time and the server time; only a greater difference
    // skips the eating.
    static constexpr float EAT_PELLET_MAX_ELAPSED_TIME = 1.5f;
    static constexpr float VIEWPORT_OFFSET_FOR_GRAPHICS = 0.3f;
    // Size of templateNames_, so valid description ids run from 0 to 5.
    static constexpr int PELLET_DESCRIPTION_COUNT = 6;

    // Null before the first Initialize and after the current manager is destroyed.
    static PelletManager* instance();

    PelletManager();
    ~PelletManager() override;

    // Raised for eaten, replaced and expired pellets alike, after the view has left play.
    engine::Event<PelletView*> PelletDestroyedEvent;
    // Seconds over which one dead snake's pellets appear.
    float spawnDeathPelletsDuration = 2.0f;

    // Fails (std::out_of_range) for a pellet description id outside 0 to 5.
    void Initialize(const LevelModel& level, IMatchSnakes* snakeManager, engine::Camera* playerCamera,
                    engine::Transform* parentContainer, const GameModeDescription& gameModeDescription,
                    const GroundMapBuffers* groundMapBuffers, IGameClient& localClient, const INetworkTime& networkTime,
                    PlayerManager* playerManager, Grid2DMaxRadiusReference* gridReference, GamePreloader* preloader);

    void OnMessage(IncomingGameStateMessage& message);
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    std::vector<PelletView*> activePellets() const;
    PelletModel* GetPelletModel(std::uint16_t id) const;
    PelletModel* FindPelletModel(std::int32_t id) const override;
    PelletView* FindPelletView(std::uint16_t id) const;
    Fast2DVisibilityChecker& visibilityChecker() { return visibilityChecker_; }
    // Pellets in flight. The job does not touch the tuples, so this can be read while it runs.
    std::size_t suckedInCount() const { return pelletSnakeSuckedInTuples_.size(); }
    std::size_t waitingCount() const { return pelletInterpolations_.size(); }
    PelletPool* FindPool(const std::string& templateName) const;
    const std::map<std::string, std::unique_ptr<PelletPool>>& pelletPools() const { return pelletPools_; }

    // ---- the message steps, also run by the tests and the benchmark
    void CreatePellet(std::uint16_t id, const Point& point, std::int32_t sequence, const PelletDescription& description,
                      PelletPool* pool = nullptr, bool* created = nullptr);
    // rawSequence looks up the message's time, while sequence orders the event in the id's
    // history.
    void RemovePellet(std::uint16_t id, std::uint8_t playerId, std::uint16_t rawSequence, std::int32_t sequence,
                      float serverTime);

private:
    void CreatePool(const PelletDescription& description, const ObjectTemplate* prefab, int prefill);
    void CreateTemplatePools(const PelletDescription* description, int prefillPerTemplate, bool dividePrefill);
    void EnsureDeathPelletPool(PlayerModel* player);
    void EnsureDeathPelletPool(SnakeSkinLoader& loader);
    const ObjectTemplate* GetDeathPelletPrefab(std::uint8_t playerId) const;
    void EatPellet(PelletView* pellet, SnakeView* snake);
    void DestroyPellet(PelletView* pellet);
    engine::Routine SpreadDeathPellets(std::vector<SequencedAddDeathPellet> records, std::string templateName);
    void OnSnakeViewDestroyed(SnakeView* snake);
    void CompleteSuckInJob();
    void RemoveSuckedInAt(std::size_t index);

    const LevelModel* level_ = nullptr;
    IMatchSnakes* snakeManager_ = nullptr;
    engine::Camera* playerCamera_ = nullptr;
    engine::Transform* parentContainer_ = nullptr;
    const GameModeDescription* gameModeDescription_ = nullptr;
    // Meaningful only while hasGroundMaps_ is true.
    GroundMaps groundMaps_;
    bool hasGroundMaps_ = false;
    IGameClient* localClient_ = nullptr;
    const INetworkTime* networkTime_ = nullptr;
    PlayerManager* playerManager_ = nullptr;
    Grid2DMaxRadiusReference* gridReference_ = nullptr;
    GamePreloader* preloader_ = nullptr;

    Fast2DVisibilityChecker visibilityChecker_;
    // Keeps the order of creations and destructions per id, also for pellets that are not live at
    // the moment.
    ShortIdEventHistories<LifecycleEvent> lifecycleEventCollection_;
    // Live pellets only, with views borrowed from the pools. An entry goes as soon as its pellet's
    // removal is accepted.
    std::unordered_map<std::uint16_t, PelletView*> pellets_;
    std::map<std::string, std::unique_ptr<PelletPool>> pelletPools_;
    // Players with death pellets queued since the last Update; filled and cleared together with
    // deathPellets_.
    std::set<std::uint8_t> deathPelletPlayerIds_;
    std::map<std::uint8_t, std::vector<SequencedAddDeathPellet>> deathPellets_;
    std::vector<PelletViewInterpolationTimeLeft> pelletInterpolations_;
    // Index i here, in pelletTransformArray_ and in pelletSuckedInStates_ is the same pellet, so
    // entries are added and removed in all three together.
    std::vector<std::pair<PelletView*, SnakeView*>> pelletSnakeSuckedInTuples_;
    TransformArray pelletTransformArray_;
    engine::NativeList<PelletSuckedInState> pelletSuckedInStates_;
    engine::JobHandle pelletsJobHandle_;
    // True from scheduling until CompleteSuckInJob; pelletsJobHandle_ is waited on only while this
    // is set.
    bool jobScheduled_ = false;
    // Indexed by description id; holds the names that lead to pools in pelletPools_.
    std::array<std::vector<std::string>, PELLET_DESCRIPTION_COUNT> templateNames_;
    Callback<IncomingGameStateMessage&> listener_;
    bool listening_ = false;
    std::vector<engine::Subscription> subscriptions_;
    // One pending subscription per skin loader that was not ready yet, dropped once the loader
    // reports.
    std::map<SnakeSkinLoader*, engine::Subscription> loaderReady_;
};

}  // namespace brenmoor
