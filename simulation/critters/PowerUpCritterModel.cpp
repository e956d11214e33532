/*
 * Moves a critter in one of two ways and keeps its grid entry in step. Once targetAngle is set,
 * Update turns smoothly towards it and advances by speed; until then it replays the positions fed
 * in through Initialize and AddServerState. Either way the height comes from the ground map and
 * the critter is inserted into the grid again at its new place.
 */
#include "simulation/critters/PowerUpCritterModel.h"

#include <algorithm>
#include <cmath>

#include "core/utils/MathUtils.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "engine/GameObject.h"
#include "simulation/critters/IPowerUpCritterView.h"
#include "simulation/grids/Grid2DMaxRadiusReference.h"
#include "simulation/level/GroundMapBuffers.h"

namespace brenmoor {

namespace {
constexpr float DEG_TO_RAD = 0.017453292f;
}  // namespace

PowerUpCritterModel::PowerUpCritterModel(const PowerUpCritterDescription& description,
                                         const GroundMapBuffers* groundMapBuffers,
                                         Grid2DMaxRadiusReference* gridReference, const INetworkTime& networkTime)
    : networkPositionInterpolator_(networkTime, TIME_INTERVAL_KEPT),
      gridReference_(gridReference),
      groundMapBuffers_(groundMapBuffers),
      description_(&description) {}

std::int32_t PowerUpCritterModel::gridTypeId() const { return Grid2DMaxRadiusObjectType::POWER_UP_CRITTER; }

float PowerUpCritterModel::radius() const { return description_->colliderRadius; }

// Angle 0 faces +x and 90 faces +z.
glm::vec3 PowerUpCritterModel::GetDirectionFromAngle(float value) {
    float radians = value * DEG_TO_RAD;
    return glm::vec3(std::cos(radians), 0.0f, std::sin(radians));
}

void PowerUpCritterModel::Initialize(std::uint8_t id, float creationTime, const glm::vec3& position) {
    id_ = id;
    // A steered critter starts from here; a remote one is placed by its states anyway.
    position_ = position;
    // Gives the interpolator a first state, so a remote critter has a position before any server
    // state arrives.
    networkPositionInterpolator_.InsertState(position, creationTime);
}

void PowerUpCritterModel::AddServerState(const glm::vec3& position, float time) {
    networkPositionInterpolator_.InsertState(position, time);
}

void PowerUpCritterModel::Update(float time, float deltaTime) {
    glm::vec3 next = position_;
    if (targetAngle.has_value()) {
        // Brings the difference into 0 to 360, then takes the shorter way round. From 350 to 10 it
        // is -340, which becomes 20; from 0 to 200 it becomes -160. The angle itself is not
        // wrapped and may leave 0 to 360.
        float delta = *targetAngle - angle;
        delta = std::clamp(delta - std::floor(delta / 360.0f) * 360.0f, 0.0f, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        angle = MathUtils::SmoothDamp(angle, angle + delta, rotationVelocity, description_->rotationSmoothTime,
                                      description_->maxRotationSpeed, deltaTime);
        // A critter with speed 0 still turns on the spot.
        if (speed != 0.0f) {
            float radians = angle * DEG_TO_RAD;
            next.x += std::cos(radians) * deltaTime * speed;
            next.z += std::sin(radians) * deltaTime * speed;
        }
    } else if (networkPositionInterpolator_.Count() > 0) {
        next = networkPositionInterpolator_.GetStateAtTime(time);
    }
    // The old entry has to go while position_ still holds the old place, and the new one is
    // inserted after the assignment. Moving the assignment up would break that pairing.
    RemoveFromGrid();
    // The height is looked up at the new x and z; without ground maps it is 0.
    next.y = groundMapBuffers_ != nullptr ? groundMapBuffers_->groundMaps.GetHeight(next) : 0.0f;
    position_ = next;
    if (gridReference_ != nullptr && !gridReference_->destroyed()) gridReference_->GetGrid().Insert(GetGridObject());
}

void PowerUpCritterModel::RemoveFromGrid() {
    if (gridReference_ != nullptr && !gridReference_->destroyed()) gridReference_->GetGrid().Remove(GetGridObject());
}

// Takes the critter off the grid and drops the stored states; targetAngle, angle and speed keep
// their values.
void PowerUpCritterModel::Reset() {
    RemoveFromGrid();
    networkPositionInterpolator_.Reset();
}

engine::GameObject* PowerUpCritterModel::CreateView(engine::Transform* parent, const engine::GameObject& viewTemplate) {
    engine::GameObject* view =
        engine::Instantiate(viewTemplate, position_, viewTemplate.transform().rotation(), parent);
    if (view == nullptr) return nullptr;
    // A template without this component still yields a view, only one with no model bound to it.
    if (auto* critterView = view->GetComponent<IPowerUpCritterView>())
        critterView->SetModel(*this, viewTemplate.name());
    return view;
}

}  // namespace brenmoor
