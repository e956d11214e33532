/*
 * Moves a ball between two timed states and keeps its grid entry in step. Initialize stores the
 * states but files nothing; each Update samples the flight, replaces the sampled height with the
 * ground's and, given a grid, files the ball anew. Reset empties the interpolator, so a following
 * Initialize starts without old states.
 */
#include "simulation/fireballs/FireBallModel.h"

#include "simulation/fireballs/IFireBallViewFactory.h"
#include "simulation/grids/Grid2DMaxRadiusObject.h"
#include "simulation/grids/Grid2DMaxRadiusReference.h"

namespace brenmoor {

FireBallModel::FireBallModel(const FireBallDescription& description, Grid2DMaxRadiusReference* gridReference,
                             const GroundMaps& groundMaps, const INetworkTime& networkTime)
    : description_(&description),
      gridReference_(gridReference),
      groundMaps_(groundMaps),
      networkPositionInterpolator_(networkTime, TIME_INTERVAL_KEPT) {}

std::int32_t FireBallModel::gridTypeId() const { return Grid2DMaxRadiusObjectType::FIRE_BALL; }

void FireBallModel::Initialize(std::uint16_t id, std::uint8_t playerId, float creationTime,
                               const glm::vec3& startPosition, const glm::vec3& direction) {
    id_ = id;
    playerId_ = playerId;
    float h = groundMaps_.GetHeight(startPosition);
    float reach = description_->speed * description_->duration;
    glm::vec3 start(startPosition.x, h, startPosition.z);
    // With speed 10, duration 2, direction (1, 0, 0) and a start at x = 3 over ground of height 1,
    // the end is x = 23, y = 1, two seconds later.
    glm::vec3 end = startPosition + direction * description_->speed * description_->duration;
    end.y = h + direction.y * reach;
    networkPositionInterpolator_.InsertState(start, creationTime);
    networkPositionInterpolator_.InsertState(end, creationTime + description_->duration);
    position_ = start;
}

glm::vec3 FireBallModel::GetFlightPosition(float clientTime) const {
    if (networkPositionInterpolator_.Count() == 0) return position_;
    return networkPositionInterpolator_.GetStateAtTime(clientTime);
}

void FireBallModel::Update(float clientTime) {
    // Must come before position_ changes: the grid does not follow a moving object, so the old
    // entry goes first.
    RemoveFromGrid();
    glm::vec3 next = GetFlightPosition(clientTime);
    position_ = glm::vec3(next.x, groundMaps_.GetHeight(next), next.z);
    if (gridReference_ != nullptr) {
        gridReference_->GetGrid().Insert(GetGridObject());
        inGrid_ = true;
    }
}

void FireBallModel::Destroy(FireBallImpactType impactType, std::int32_t impactedPlayerId) {
    // Listeners here still find a filed ball in the grid; those of DestroyedEvent find it gone.
    ImpactEvent(*this, impactType, impactedPlayerId);
    RemoveFromGrid();
    DestroyedEvent(*this);
}

void FireBallModel::Reset() {
    RemoveFromGrid();
    networkPositionInterpolator_.Reset();
}

void FireBallModel::RemoveFromGrid() {
    if (!inGrid_) return;
    if (gridReference_ != nullptr && !gridReference_->destroyed()) gridReference_->GetGrid().Remove(GetGridObject());
    // Cleared even when the grid is already destroyed, so later calls return at once.
    inGrid_ = false;
}

engine::GameObject* FireBallModel::CreateView(engine::Transform* parent, VisibilityChecker* visibilityChecker,
                                              FireBallPreloader* preloader) {
    IFireBallViewFactory* factory = IFireBallViewFactory::current();
    return factory != nullptr ? factory->CreateView(*this, parent, visibilityChecker, preloader) : nullptr;
}

}  // namespace brenmoor
