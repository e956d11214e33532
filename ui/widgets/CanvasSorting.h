#pragma once
// Keeps 3D renderers, particle effects and nested canvases drawn in step with the canvas they
// sit in: each takes the canvas's sorting order plus its own offset.
#include <cstdint>

#include "engine/Component.h"

namespace brenmoor {

class SyncParticleSystemSortingOrderToCanvas : public engine::Component {
public:
    int32_t defaultOrder = 1;

    void Start() override;
};

class SyncRenderersSortingOrderToCanvas : public engine::Component {
public:
    int32_t defaultOrderOffset = 1;

    void Start() override;
    void OnEnable() override;
    bool started() const { return started_; }

private:
    void Apply();

    bool started_ = false;
};

class SynchroniseSubCanvasSortingOrder : public engine::Component {
public:
    int32_t sortingOrderOffset = 0;

    void OnEnable() override;
};

}  // namespace brenmoor
