#pragma once
// The assets that draw a posed snake in the menus, and nothing more: the skin's head
// template, its segment templates (the pattern, the generic filler and the tail) and the
// colour gradients. Loaded by address without a per-frame budget; a segment or colour used
// several times is requested once. A routine waits on it while keepWaiting() holds.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/Event.h"
#include "presentation/assets/AssetOperation.h"
#include "presentation/preload/ISnakeSkinLoader.h"

namespace brenmoor {

class SnakeSkinItemDescription;

class SnakeSkinLiteLoader final : public ISnakeSkinLoader {
public:
    // Starts the loads: the skin, the main colour, the segments, their colours, then the
    // generic and tail segments. Entries of `colors` may be none.
    SnakeSkinLiteLoader(const SnakeSkinItemDescription* skin, const SnakeSkinColorDescription* color,
                        std::vector<const SnakeSegmentDescription*> segments,
                        std::vector<const SnakeSkinColorDescription*> colors);
    // The skin's own pattern, every segment in `color`.
    SnakeSkinLiteLoader(const SnakeSkinItemDescription* skin, const SnakeSkinColorDescription* color);
    SnakeSkinLiteLoader(const SnakeSkinLiteLoader&) = delete;
    SnakeSkinLiteLoader& operator=(const SnakeSkinLiteLoader&) = delete;
    ~SnakeSkinLiteLoader() override { Dispose(); }

    // Some load is not done yet.
    bool keepWaiting() const;
    bool isReady() const override { return !keepWaiting(); }
    // Some load failed.
    bool hasError() const;
    const ObjectTemplate* snakeSkin() const override;
    // The requested segment's template; the tail (or generic) template for one that was not
    // requested or did not load.
    const ObjectTemplate* GetSegmentPrefab(const SnakeSegmentDescription* segmentDescription,
                                           bool isTailSegment) const override;
    engine::Texture* GetColorGradient(const SnakeSkinColorDescription* colorDescription) const override;
    // Releases every finished load; one still running is released when it completes.
    void Dispose();
    bool isDisposed() const { return disposed_; }

    // The loads in their fixed order: the skin, the segments, the colours.
    std::vector<AssetOperationHandle> operations() const;

    AssetOperationHandle snakeSkinOperation;
    AssetOperationHandle genericSegmentOperation;
    AssetOperationHandle tailSegmentOperation;
    std::map<std::int32_t, AssetOperationHandle> segmentOperations;
    std::map<std::int32_t, AssetOperationHandle> colorOperations;
    const SnakeSkinItemDescription* snakeSkinItemDescription;
    const SnakeSkinColorDescription* colorDescription;
    std::vector<const SnakeSegmentDescription*> segments;
    std::vector<const SnakeSkinColorDescription*> colors;

private:
    void StartLoads();
    void RequestColor(const SnakeSkinColorDescription* color);
    AssetOperationHandle RequestSegment(const SnakeSegmentDescription* segment);

    bool disposed_ = false;
};

}  // namespace brenmoor
