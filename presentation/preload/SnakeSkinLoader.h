#pragma once
// The loaded assets of one player's look: the snake, segment, egg, speed-up, death-pellet
// and death-effect templates and the gradient of every colour the skin uses. Nothing loads
// until the skin load queue runs Load, which spends at most the queue's per-frame budget
// issuing requests. A colour or segment the skin uses several times is requested once.
#include <cstdint>
#include <map>
#include <memory>

#include "core/app/InstantYieldCoroutine.h"
#include "data/items/PlayerSkin.h"
#include "presentation/preload/BasePreloader.h"
#include "presentation/preload/ISnakeSkinLoader.h"
#include "presentation/preload/IStopwatch.h"

namespace brenmoor {

namespace engine {
class AudioClip;
}
class PlayerSkinDescription;

class SnakeSkinLoader final : public BasePreloader, public ISnakeSkinLoader {
public:
    // A player's look (not the default).
    SnakeSkinLoader(PlayerSkin playerSkin, AssetOperationHandle speedingSound, AssetOperationHandle slidingSound);
    // The placeholder look of a description (the default loader).
    SnakeSkinLoader(const PlayerSkinDescription& description, AssetOperationHandle speedingSound,
                    AssetOperationHandle slidingSound);

    // The loading routine the queue runs; ends with Initialize.
    YieldIterator Load(IStopwatch& stopwatch, float maxLoadingTimePerFrame);
    // Destroy, unless this is the default loader.
    void TryDestroy();

    std::vector<AssetOperationHandle> operations() const override;
    void Ready() override;

protected:
    bool IsLoadedCore() const override;

public:
    const ObjectTemplate* GetSegmentPrefab(const SnakeSegmentDescription* segmentDescription,
                                           bool isTailSegment) const override;
    engine::Texture* GetColorGradient(const SnakeSkinColorDescription* colorDescription) const override;
    bool isReady() const override { return BasePreloader::isReady(); }
    const ObjectTemplate* snakeSkin() const override { return snakeSkin_; }

    const DeathPelletSkinDescription* deathPelletSkinDescription() const {
        return playerSkin.deathPelletSkinDescription;
    }
    const SnakeDeathEffectDescription* deathEffectDescription() const { return playerSkin.snakeDeathEffectDescription; }

    const PlayerSkin playerSkin;
    const bool isDefault;

    AssetOperationHandle snakeSkinOperation;
    AssetOperationHandle eggOperation;
    AssetOperationHandle speedUpHeadEffectOperation;
    AssetOperationHandle speedUpEffectOperation;
    AssetOperationHandle deathEffectOperation;
    AssetOperationHandle deathPelletOperation;
    // Copies of the mode preloader's handles: neither waited for nor released here.
    AssetOperationHandle speedingSoundOperation;
    AssetOperationHandle slidingSoundOperation;
    AssetOperationHandle genericSegmentOperation;
    AssetOperationHandle tailSegmentOperation;
    std::map<std::int32_t, AssetOperationHandle> segmentOperations;
    std::map<std::int32_t, AssetOperationHandle> colorOperations;

    // Filled when ready.
    std::map<std::int32_t, const ObjectTemplate*> segments;
    std::map<std::int32_t, engine::Texture*> colors;
    const ObjectTemplate* genericSegment = nullptr;
    const ObjectTemplate* tailSegment = nullptr;
    const ObjectTemplate* egg = nullptr;
    const ObjectTemplate* speedUpHeadEffect = nullptr;
    const ObjectTemplate* speedUpEffect = nullptr;
    const ObjectTemplate* deathPellet = nullptr;
    const ObjectTemplate* deathEffect = nullptr;
    engine::AudioClip* speedingSound = nullptr;
    engine::AudioClip* slidingSound = nullptr;

private:
    AssetOperationHandle LoadColor(const SnakeSkinColorDescription* color);
    AssetOperationHandle LoadSegment(const SnakeSegmentDescription* segment);
    // The check after each request: the budget is spent (the load then waits a frame and
    // restarts the stopwatch). Tested in the routine itself: a nested routine per request
    // costs two allocations.
    static bool OverBudget(IStopwatch& stopwatch, float maxLoadingTimePerFrame);
    // Calls `visit` on each handle of `operations`, in its order, until one answers false.
    template <typename Visit>
    bool VisitOperations(Visit&& visit) const;
    // Ids in first-request order, so that `operations` keeps the order the requests were made.
    std::vector<std::int32_t> segmentOrder_;
    std::vector<std::int32_t> colorOrder_;
    const ObjectTemplate* snakeSkin_ = nullptr;
};

}  // namespace brenmoor
