#include "simulation/grids/Grid2DMaxRadiusObject.h"

#include "engine/Log.h"

namespace brenmoor {

std::string Grid2DMaxRadiusObject::ToString() const {
    return engine::Log::Format("[Grid2DMaxRadiusObject] TypeId={0}, Id={1}, Position=[{2}, {3}]", typeId, id,
                               position.x, position.y);
}

}  // namespace brenmoor
