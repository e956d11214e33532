/*
 * Loads everything one snake in a match is drawn with, spread over frames by a time budget.
 * SnakeSkinLoadQueue runs Load as a routine and waits for the loader to settle before starting the
 * next. Load issues the requests in a fixed order and calls Initialize at its end; IsLoadedCore
 * then decides whether all of them are done, and Ready copies the results into plain pointers. The
 * lookups read only those pointers, so they are meaningful once Ready has run. The two sound
 * handles come from the caller and are not among the operations waited for.
 */
#include "presentation/preload/SnakeSkinLoader.h"

#include "data/items/CosmeticDescriptions.h"
#include "data/items/PlayerSkinDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Texture.h"

namespace brenmoor {

// For a player's own skin: isDefault is false, so TryDestroy really destroys this loader.
SnakeSkinLoader::SnakeSkinLoader(PlayerSkin skin, AssetOperationHandle speedingSound, AssetOperationHandle slidingSound)
    : playerSkin(std::move(skin)),
      isDefault(false),
      speedingSoundOperation(std::move(speedingSound)),
      slidingSoundOperation(std::move(slidingSound)) {}

// For a skin built from a description: isDefault is true, so TryDestroy leaves the loader alive
// and only a direct Destroy ends it.
SnakeSkinLoader::SnakeSkinLoader(const PlayerSkinDescription& description, AssetOperationHandle speedingSound,
                                 AssetOperationHandle slidingSound)
    : playerSkin(description.CreatePlayerSkin()),
      isDefault(true),
      speedingSoundOperation(std::move(speedingSound)),
      slidingSoundOperation(std::move(slidingSound)) {}

void SnakeSkinLoader::TryDestroy() {
    if (!isDefault) Destroy();
}

bool SnakeSkinLoader::OverBudget(IStopwatch& stopwatch, float maxLoadingTimePerFrame) {
    // Reaching the budget exactly counts as over: with 100, 99 ms carries on and 100 ms yields. A
    // budget of 0 yields after every check, yet still makes progress, because Load checks after a
    // request and not before it.
    return !(static_cast<float>(stopwatch.ElapsedMilliseconds()) < maxLoadingTimePerFrame);
}

AssetOperationHandle SnakeSkinLoader::LoadColor(const SnakeSkinColorDescription* color) {
    if (color == nullptr) return {};
    // A head and tail sharing colour id 3 lead to one request and one entry in colorOrder_.
    if (auto it = colorOperations.find(color->id); it != colorOperations.end()) return it->second;
    AssetOperationHandle handle = LoadReference(color->gradientReference, AssetType::Texture);
    colorOperations.emplace(color->id, handle);
    // The map and the order list grow together. VisitOperations looks up each listed id with at(),
    // which would throw for an id missing from the map.
    colorOrder_.push_back(color->id);
    return handle;
}

AssetOperationHandle SnakeSkinLoader::LoadSegment(const SnakeSegmentDescription* segment) {
    // A null segment leaves no record, so it cannot hold the loader back.
    if (segment == nullptr) return {};
    if (auto it = segmentOperations.find(segment->id); it != segmentOperations.end()) return it->second;
    AssetOperationHandle handle = LoadReference(segment->segmentPrefabReference, AssetType::ObjectTemplate);
    segmentOperations.emplace(segment->id, handle);
    segmentOrder_.push_back(segment->id);
    return handle;
}

// The stopwatch is held by reference across yields, so it and this loader must outlive the
// routine; the queue keeps both alive. The clock is not restarted on entry: time since its last
// restart, including the wait for the previous skin, counts against the first check here.
YieldIterator SnakeSkinLoader::Load(IStopwatch& stopwatch, float budget) {
    const PlayerSkin& skin = playerSkin;
    const SnakeSkinItemDescription* item = skin.snakeSkinItemDescription;
    static const std::string none;
    // Every request at most once: six templates, the colours and the segments.
    const std::size_t colorCount = 2 + skin.segmentColorDescriptions.size();
    // The 2 stands for the generic and tail segments, as it does above for the head and tail
    // colours. These are upper bounds, since repeats and nulls add nothing: 10 segments with 10
    // colours give 12 and 12, so 30 handles are reserved.
    const std::size_t segmentCount = 2 + skin.segmentDescriptions.size();
    ReserveHandles(6 + colorCount + segmentCount);
    colorOrder_.reserve(colorCount);
    segmentOrder_.reserve(segmentCount);
    snakeSkinOperation = LoadReference(item != nullptr ? item->prefabReference : none, AssetType::ObjectTemplate);
    // The same step follows each request below: yield once the budget is used up, then restart the
    // clock on resuming, so that time spent outside the routine is not charged to the new frame.
    if (OverBudget(stopwatch, budget)) {
        co_yield nullptr;
        stopwatch.Restart();
    }
    deathEffectOperation = LoadReference(
        skin.snakeDeathEffectDescription != nullptr ? skin.snakeDeathEffectDescription->prefabReference : none,
        AssetType::ObjectTemplate);
    if (OverBudget(stopwatch, budget)) {
        co_yield nullptr;
        stopwatch.Restart();
    }
    deathPelletOperation = LoadReference(
        skin.deathPelletSkinDescription != nullptr ? skin.deathPelletSkinDescription->prefabReference : none,
        AssetType::ObjectTemplate);
    if (OverBudget(stopwatch, budget)) {
        co_yield nullptr;
        stopwatch.Restart();
    }
    // One description supplies two templates, the effect itself and its head effect, requested
    // separately so that the budget can be checked in between.
    const SnakeSpeedUpEffectDescription* speedUp = skin.snakeSpeedUpEffectDescription;
    speedUpEffectOperation =
        LoadReference(speedUp != nullptr ? speedUp->prefabReference : none, AssetType::ObjectTemplate);
    if (OverBudget(stopwatch, budget)) {
        co_yield nullptr;
        stopwatch.Restart();
    }
    speedUpHeadEffectOperation =
        LoadReference(speedUp != nullptr ? speedUp->headEffectPrefabReference : none, AssetType::ObjectTemplate);
    if (OverBudget(stopwatch, budget)) {
        co_yield nullptr;
        stopwatch.Restart();
    }
    eggOperation =
        LoadReference(skin.snakeEggSkinDescription != nullptr ? skin.snakeEggSkinDescription->eggPrefabReference : none,
                      AssetType::ObjectTemplate);
    if (OverBudget(stopwatch, budget)) {
        co_yield nullptr;
        stopwatch.Restart();
    }
    if (skin.headColorDescription != nullptr) {
        LoadColor(skin.headColorDescription);
        if (OverBudget(stopwatch, budget)) {
            co_yield nullptr;
            stopwatch.Restart();
        }
    }
    if (skin.tailColorDescription != nullptr) {
        LoadColor(skin.tailColorDescription);
        if (OverBudget(stopwatch, budget)) {
            co_yield nullptr;
            stopwatch.Restart();
        }
    }
    // A repeated colour returns its recorded handle without a new request, but the budget is still
    // checked after it.
    for (const SnakeSkinColorDescription* color : skin.segmentColorDescriptions) {
        LoadColor(color);
        if (OverBudget(stopwatch, budget)) {
            co_yield nullptr;
            stopwatch.Restart();
        }
    }
    // Recorded before the pattern, so a pattern segment with the generic or tail id reuses that
    // load.
    genericSegmentOperation = LoadSegment(item != nullptr ? item->genericSegmentDescription : nullptr);
    if (OverBudget(stopwatch, budget)) {
        co_yield nullptr;
        stopwatch.Restart();
    }
    tailSegmentOperation = LoadSegment(item != nullptr ? item->tailSegmentDescription : nullptr);
    if (OverBudget(stopwatch, budget)) {
        co_yield nullptr;
        stopwatch.Restart();
    }
    for (const SnakeSegmentDescription* segment : skin.segmentDescriptions) {
        LoadSegment(segment);
        if (OverBudget(stopwatch, budget)) {
            co_yield nullptr;
            stopwatch.Restart();
        }
    }
    // Has to follow the last request. Until then IsLoadedCore answers false, which stops a
    // half-issued set whose loads all happen to be done from passing as complete.
    Initialize();
}

// Goes through the six templates, then segments and colours in the order they were requested, and
// stops as soon as visit answers false. The generic and tail segments are reached through the
// segment map, so they are not visited twice.
template <typename Visit>
bool SnakeSkinLoader::VisitOperations(Visit&& visit) const {
    for (const AssetOperationHandle* handle : {&snakeSkinOperation, &eggOperation, &speedUpEffectOperation,
                                               &speedUpHeadEffectOperation, &deathPelletOperation, &deathEffectOperation})
        if (!visit(*handle)) return false;
    for (std::int32_t id : segmentOrder_)
        if (!visit(segmentOperations.at(id))) return false;
    for (std::int32_t id : colorOrder_)
        if (!visit(colorOperations.at(id))) return false;
    return true;
}

// An invalid handle holds the loader back here, unlike in SnakeSkinLiteLoader, where it is passed
// over.
bool SnakeSkinLoader::IsLoadedCore() const {
    // The handles of `operations`, tested in place: this runs at every completion.
    return initialized &&
           VisitOperations([](const AssetOperationHandle& handle) { return handle.IsValid() && handle.IsDone(); });
}

std::vector<AssetOperationHandle> SnakeSkinLoader::operations() const {
    std::vector<AssetOperationHandle> all;
    all.reserve(6 + segmentOrder_.size() + colorOrder_.size());
    VisitOperations([&all](const AssetOperationHandle& handle) {
        all.push_back(handle);
        // Answering true keeps the visit going, so every handle is collected.
        return true;
    });
    return all;
}

// Takes the results out of the handles once, so later lookups need no handle access. The base call
// comes last, so that whatever it sets off finds the pointers and maps already filled.
void SnakeSkinLoader::Ready() {
    snakeSkin_ = ResultOf<ObjectTemplate>(snakeSkinOperation);
    egg = ResultOf<ObjectTemplate>(eggOperation);
    speedUpHeadEffect = ResultOf<ObjectTemplate>(speedUpHeadEffectOperation);
    speedUpEffect = ResultOf<ObjectTemplate>(speedUpEffectOperation);
    deathPellet = ResultOf<ObjectTemplate>(deathPelletOperation);
    deathEffect = ResultOf<ObjectTemplate>(deathEffectOperation);
    // The sounds are read as they stand at this moment, because readiness does not depend on them.
    speedingSound = ResultOf<engine::AudioClip>(speedingSoundOperation);
    slidingSound = ResultOf<engine::AudioClip>(slidingSoundOperation);
    for (const auto& [id, handle] : segmentOperations) segments[id] = ResultOf<ObjectTemplate>(handle);
    for (const auto& [id, handle] : colorOperations) colors[id] = ResultOf<engine::Texture>(handle);
    genericSegment = ResultOf<ObjectTemplate>(genericSegmentOperation);
    tailSegment = ResultOf<ObjectTemplate>(tailSegmentOperation);
    BasePreloader::Ready();
}

const ObjectTemplate* SnakeSkinLoader::GetSegmentPrefab(const SnakeSegmentDescription* segmentDescription,
                                                        bool isTailSegment) const {
    if (segmentDescription != nullptr) {
        // A recorded id returns its entry even when that is null; the fallback is for a null
        // description or an id that was never requested.
        if (auto it = segments.find(segmentDescription->id); it != segments.end()) return it->second;
    }
    return isTailSegment ? tailSegment : genericSegment;
}

engine::Texture* SnakeSkinLoader::GetColorGradient(const SnakeSkinColorDescription* colorDescription) const {
    if (colorDescription == nullptr) return nullptr;
    auto it = colors.find(colorDescription->id);
    // No plain-colour gradient is made here: an unknown colour gives null, and the caller has to
    // handle it.
    return it == colors.end() ? nullptr : it->second;
}

}  // namespace brenmoor
