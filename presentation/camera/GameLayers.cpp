// The project's named layers: fadeable obstacles and the ground the camera looks at.
#include "engine/physics/LayerNames.h"
#include "presentation/camera/CameraGroundPoint.h"
#include "presentation/obstacles/CameraObstaclesTransparency.h"

namespace brenmoor {
namespace {

constexpr int GROUND_LAYER = 9;

const bool layersDefined = [] {
    engine::LayerNames::Define(CameraObstaclesTransparency::CAMERA_OBSTACLES_LAYER, "CameraObstacles");
    engine::LayerNames::Define(GROUND_LAYER, CameraGroundPoint::GROUND_LAYER_NAME);
    return true;
}();

}  // namespace
}  // namespace brenmoor
