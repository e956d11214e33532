#include "simulation/fireballs/FireBallModel.h"

#include <algorithm>

#include "simulation/fireballs/IFireBallViewFactory.h"
#include "simulation/grids/Grid2DMaxRadiusObject.h"
#include "simulation/grids/Grid2DMaxRadiusReference.h"
#include "simulation/time/INetworkTime.h"

namespace brenmoor {

FireBallModel::FireBallModel(const FireBallDescription& description, Grid2DMaxRadiusReference* gridReference,
                             const GroundMaps& groundMaps, const INetworkTime& networkTime)
    : description_(&description), gridReference_(gridReference), groundMaps_(groundMaps), networkTime_(&networkTime) {}

std::int32_t FireBallModel::gridTypeId() const { return Grid2DMaxRadiusObjectType::FIRE_BALL; }

void FireBallModel::Initialize(std::uint16_t id, std::uint8_t playerId, float creationTime,
                               const glm::vec3& startPosition, const glm::vec3& direction) {
    id_ = id;
    playerId_ = playerId;
    float h = groundMaps_.GetHeight(startPosition);
    float reach = description_->speed * description_->duration;
    glm::vec3 start(startPosition.x, h, startPosition.z);
    glm::vec3 end = startPosition + direction * description_->speed * description_->duration;
    end.y = h + direction.y * reach;
    states_[0] = State{start, creationTime};
    states_[1] = State{end, creationTime + description_->duration};
    stateCount_ = 2;
    position_ = start;
}

glm::vec3 FireBallModel::GetFlightPosition(float clientTime) const {
    if (stateCount_ == 0) return position_;
    const State& first = states_[0];
    const State& last = states_[stateCount_ - 1];
    float t = networkTime_->GetInterpolationTime(clientTime);
    if (networkTime_->GetInterpolationDurationLeft(clientTime, last.time) < 0.0f) {
        if (stateCount_ < 2) return last.position;
        return last.position + (last.position - first.position) / (last.time - first.time) * (t - last.time);
    }
    if (stateCount_ < 2 || !(t > first.time)) return first.position;
    if (t > last.time) return last.position;
    float u = std::clamp((t - first.time) / (last.time - first.time), 0.0f, 1.0f);
    return first.position + (last.position - first.position) * u;
}

void FireBallModel::Update(float clientTime) {
    RemoveFromGrid();
    glm::vec3 next = GetFlightPosition(clientTime);
    position_ = glm::vec3(next.x, groundMaps_.GetHeight(next), next.z);
    if (gridReference_ != nullptr) {
        gridReference_->GetGrid().Insert(GetGridObject());
        inGrid_ = true;
    }
}

void FireBallModel::Destroy(FireBallImpactType impactType, std::int32_t impactedPlayerId) {
    ImpactEvent(*this, impactType, impactedPlayerId);
    RemoveFromGrid();
    DestroyedEvent(*this);
}

void FireBallModel::Reset() {
    RemoveFromGrid();
    stateCount_ = 0;
}

void FireBallModel::RemoveFromGrid() {
    if (!inGrid_) return;
    if (gridReference_ != nullptr && !gridReference_->destroyed()) gridReference_->GetGrid().Remove(GetGridObject());
    inGrid_ = false;
}

engine::GameObject* FireBallModel::CreateView(engine::Transform* parent, VisibilityChecker* visibilityChecker,
                                              FireBallPreloader* preloader) {
    IFireBallViewFactory* factory = IFireBallViewFactory::current();
    return factory != nullptr ? factory->CreateView(*this, parent, visibilityChecker, preloader) : nullptr;
}

}  // namespace brenmoor
