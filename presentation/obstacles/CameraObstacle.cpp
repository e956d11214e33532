#include "presentation/obstacles/CameraObstacle.h"

#include <algorithm>

#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"

namespace brenmoor {

void CameraObstacle::Awake() {
    _materials.clear();
    for (const CameraObstacleRendererData& entry : renderers) {
        if (entry.renderer == nullptr) continue;
        int queue = std::max(entry.renderQueue, engine::kQueueTransparent);
        // Our renderers hold one material; its instance copy is what fades.
        if (auto material = MaterialProperties::GetInstanceMaterial(*entry.renderer))
            _materials.push_back(CameraObstacleMaterialData{std::move(material), queue});
    }
}

}  // namespace brenmoor
