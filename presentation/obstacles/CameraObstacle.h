#pragma once
// Marks an arena obstacle that fades while it stands between the camera and the followed
// snake: its renderers, each with the render queue it is drawn at while faded.

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "presentation/obstacles/FadingMaterial.h"

namespace brenmoor {

struct CameraObstacleRendererData {
    engine::Renderer* renderer = nullptr;
    int renderQueue = 0;
};
using CameraObstacleMaterialData = FadingMaterialData;

class CameraObstacle : public engine::Component {
public:
    // Template or scene: the renderers that fade.
    std::vector<CameraObstacleRendererData> renderers;

    void Awake() override;
    // Built at wake-up: every instance material of the renderers, with its queue (at least
    // the start of the transparent range).
    const std::vector<CameraObstacleMaterialData>& materials() const { return _materials; }

private:
    std::vector<CameraObstacleMaterialData> _materials;
};

}  // namespace brenmoor
