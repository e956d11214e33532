/*
 * Requests a skin's templates and gradients from the constructors, then answers lookups from the
 * operation handles themselves, so results can be read as soon as each load finishes. Segments and
 * colours are recorded in maps by description id, which is what keeps a repeated one from being
 * requested again. The waiting and error checks and Dispose all work from the skin handle plus
 * those two maps. Dispose hands loads that are still running to a list shared by all loaders,
 * where they outlive the loader until they complete.
 */
#include "presentation/preload/SnakeSkinLiteLoader.h"
#include "presentation/snake/SnakeSkinUtils.h"

#include <list>
#include <memory>

#include "data/items/CosmeticDescriptions.h"
#include "engine/render/Texture.h"
#include "presentation/assets/AssetTypes.h"
#include "presentation/assets/IContentStore.h"

namespace brenmoor {

namespace {
// The loads of disposed loaders that were still running, each released as it completes.
std::list<AssetOperationHandle>& ReleasedOnCompletion() {
    // A std::list keeps iterators to other entries valid while entries come and go, which the
    // completion handlers in Dispose rely on.
    static std::list<AssetOperationHandle> waiting;
    return waiting;
}
}  // namespace

SnakeSkinLiteLoader::SnakeSkinLiteLoader(const SnakeSkinItemDescription* skin, const SnakeSkinColorDescription* color,
                                         std::vector<const SnakeSegmentDescription*> segmentList,
                                         std::vector<const SnakeSkinColorDescription*> colorList)
    : snakeSkinItemDescription(skin),
      colorDescription(color),
      segments(std::move(segmentList)),
      colors(std::move(colorList)) {
    // Must come after the members are set, since StartLoads takes no arguments and reads them.
    StartLoads();
}

SnakeSkinLiteLoader::SnakeSkinLiteLoader(const SnakeSkinItemDescription* skin, const SnakeSkinColorDescription* color)
    : snakeSkinItemDescription(skin), colorDescription(color) {
    // Without a skin the pattern stays empty, and so does the colour list sized from it.
    if (skin != nullptr) segments = skin->segmentDescriptions;
    // Keeps one colour per segment, side by side with the pattern. Ten segments give ten equal
    // entries but a single gradient request, already made for the main colour.
    colors.assign(segments.size(), color);
    StartLoads();
}

void SnakeSkinLiteLoader::StartLoads() {
    static const std::string none;
    const SnakeSkinItemDescription* skin = snakeSkinItemDescription;
    snakeSkinOperation = AssetReferenceLoader::LoadReferenceAsync(skin != nullptr ? skin->prefabReference : none,
                                                                  AssetType::ObjectTemplate);
    RequestColor(colorDescription);
    for (const SnakeSegmentDescription* segment : segments) RequestSegment(segment);
    for (const SnakeSkinColorDescription* color : colors) RequestColor(color);
    // These go through the same map as the pattern. With pattern ids 4, 7, 4 and a generic segment
    // of id 7, only 4 and 7 are requested and genericSegmentOperation becomes a copy of the handle
    // recorded for 7.
    genericSegmentOperation = RequestSegment(skin != nullptr ? skin->genericSegmentDescription : nullptr);
    tailSegmentOperation = RequestSegment(skin != nullptr ? skin->tailSegmentDescription : nullptr);
}

void SnakeSkinLiteLoader::RequestColor(const SnakeSkinColorDescription* color) {
    // Null entries are skipped here, so callers can pass their lists unfiltered.
    if (color == nullptr || colorOperations.count(color->id) != 0) return;
    colorOperations.emplace(color->id,
                            AssetReferenceLoader::LoadReferenceAsync(color->gradientReference, AssetType::Texture));
}

AssetOperationHandle SnakeSkinLiteLoader::RequestSegment(const SnakeSegmentDescription* segment) {
    // A null segment gets a default handle and no map record, so it takes no part in waiting,
    // errors or release.
    if (segment == nullptr) return {};
    if (auto found = segmentOperations.find(segment->id); found != segmentOperations.end()) return found->second;
    AssetOperationHandle handle =
        AssetReferenceLoader::LoadReferenceAsync(segment->segmentPrefabReference, AssetType::ObjectTemplate);
    segmentOperations.emplace(segment->id, handle);
    return handle;
}

std::vector<AssetOperationHandle> SnakeSkinLiteLoader::operations() const {
    // The generic and tail handles are left out because their records are already in
    // segmentOperations. Within each map the order is by id, not by request.
    std::vector<AssetOperationHandle> all{snakeSkinOperation};
    for (const auto& [id, handle] : segmentOperations) all.push_back(handle);
    for (const auto& [id, handle] : colorOperations) all.push_back(handle);
    return all;
}

bool SnakeSkinLiteLoader::keepWaiting() const {
    // A handle that is not valid counts as nothing to wait for.
    for (const AssetOperationHandle& handle : operations())
        if (handle.IsValid() && !handle.IsDone()) return true;
    return false;
}

bool SnakeSkinLiteLoader::hasError() const {
    // Answers true at the first failed load, even while others are still running.
    for (const AssetOperationHandle& handle : operations())
        if (handle.IsValid() && handle.Failed()) return true;
    return false;
}

const ObjectTemplate* SnakeSkinLiteLoader::snakeSkin() const {
    return snakeSkinOperation.IsDone() ? snakeSkinOperation.Result<ObjectTemplate>() : nullptr;
}

// The tail flag picks only the fallback: a segment that has its own loaded template gets that one
// wherever it sits. The fallback can itself be null, so callers must be ready for no template.
const ObjectTemplate* SnakeSkinLiteLoader::GetSegmentPrefab(const SnakeSegmentDescription* segmentDescription,
                                                            bool isTailSegment) const {
    if (segmentDescription != nullptr) {
        if (auto found = segmentOperations.find(segmentDescription->id); found != segmentOperations.end()) {
            if (const ObjectTemplate* loaded = found->second.Result<ObjectTemplate>()) return loaded;
        }
    }
    const AssetOperationHandle& fallback = isTailSegment ? tailSegmentOperation : genericSegmentOperation;
    return fallback.Result<ObjectTemplate>();
}

engine::Texture* SnakeSkinLiteLoader::GetColorGradient(const SnakeSkinColorDescription* colorDescription) const {
    // Only a null colour is answered with null here; a colour that was never requested, or whose
    // load gives no texture, goes on to the plain gradient below.
    if (colorDescription == nullptr) return nullptr;
    auto found = colorOperations.find(colorDescription->id);
    if (found != colorOperations.end())
        if (engine::Texture* loaded = found->second.Result<engine::Texture>()) return loaded;
    // A colour without a gradient picture is its plain colour, as the match draws it.
    return SnakeSkinUtils::PlainColorGradient(colorDescription);
}

void SnakeSkinLiteLoader::Dispose() {
    if (disposed_) return;
    // Set before any release, so that a second call, such as the destructor's after an explicit
    // Dispose, does nothing.
    disposed_ = true;
    auto release = [](AssetOperationHandle& handle) {
        if (!handle.IsValid()) return;
        if (handle.IsDone()) {
            handle.Release();
            return;
        }
        // Still running: released as it completes, so that nothing stays loaded for a
        // loader that is gone. The list below holds the handle, not the operation's own
        // handler, so a load that never completes (its engine ended first) is no cycle that
        // keeps itself alive: it goes with the list at exit.
        std::list<AssetOperationHandle>& waiting = ReleasedOnCompletion();
        // The list takes its own copy and the loader's handle is then blanked, leaving the list
        // entry as the one responsible for the release.
        auto entry = waiting.insert(waiting.end(), handle);
        handle = AssetOperationHandle();
        engine::Subscription subscription = entry->Operation()->Completed.Subscribe([entry](AssetOperation&) {
            // Moved out before the erase, which destroys the list node. The local handle keeps
            // hold of the operation while its own handler runs, and the release comes last.
            AssetOperationHandle done = std::move(*entry);
            ReleasedOnCompletion().erase(entry);
            done.Release();
        });
        subscription.Release();
    };
    // Each load is released once through its record. The generic and tail copies are only cleared
    // afterwards, since releasing them too would release the same load twice.
    release(snakeSkinOperation);
    for (auto& [id, handle] : segmentOperations) release(handle);
    for (auto& [id, handle] : colorOperations) release(handle);
    // The generic and tail handles are copies of segment records.
    genericSegmentOperation = AssetOperationHandle();
    tailSegmentOperation = AssetOperationHandle();
}

}  // namespace brenmoor
