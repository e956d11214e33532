/*
 * Keeps a pool of line segments and lays them each frame over the visible stretches that the
 * snake's body reports. Activate and Deactivate switch the head effect and start the fades of the
 * lines already made, while DoLateUpdate makes missing lines, feeds them bone points and hides the
 * surplus. Lines are reused and stay in the pool, so their number follows the largest count of
 * stretches drawn so far.
 */
#include "presentation/snake/SnakeTrail.h"

#include "engine/GameObject.h"
#include "presentation/assets/AssetTypes.h"
#include "presentation/snake/SnakeBody.h"
#include "presentation/snake/SnakeBodySegment.h"
#include "presentation/snake/SnakeTrailSegment.h"
#include "simulation/snake/ISnakeModel.h"

namespace brenmoor {

// Only pointers are kept: the model, the body and both templates must outlive the trail.
SnakeTrail::SnakeTrail(const ISnakeModel& snakeModel, const SnakeBody& snakeBody,
                       const SnakeSpeedUpEffectDescription* speedUpEffectDescription, engine::Transform* trailParent,
                       engine::Transform* headEffectParent, SnakeTrailTemplates templates)
    : snakeModel_(&snakeModel),
      snakeBody_(&snakeBody),
      speedUpEffectDescription_(speedUpEffectDescription),
      headEffectParent_(headEffectParent),
      trailParent_(trailParent),
      templates_(templates) {}

void SnakeTrail::Activate() {
    if (activated_) return;
    activated_ = true;
    // The head effect is made on the first activation and from then on only shown and hidden.
    if (headEffect_ == nullptr) {
        if (templates_.speedUpHeadEffect != nullptr)
            headEffect_ = templates_.speedUpHeadEffect->Instantiate(headEffectParent_);
    } else {
        headEffect_->SetActive(true);
    }
    for (SnakeTrailSegment* segment : snakeTrailSegments_) segment->FadeIn();
}

void SnakeTrail::Deactivate(bool fadeOverDuration) {
    if (!activated_) return;
    activated_ = false;
    if (headEffect_ != nullptr) headEffect_->SetActive(false);
    for (SnakeTrailSegment* segment : snakeTrailSegments_) segment->FadeOut(fadeOverDuration);
}

// The body has no tail segment to ask for until its segments are initialized; until then the tail
// counts as hidden and nothing is merged.
bool SnakeTrail::ShouldMergeTail() const {
    SnakeBodySegment* tail = snakeBody_->segmentsInitialized() ? snakeBody_->tailSegment() : nullptr;
    return ShouldMerge(tail != nullptr && tail->gameObject().activeSelf(), snakeBody_->snakeSegmentsData());
}

void SnakeTrail::DoLateUpdate() {
    const auto& data = snakeBody_->snakeSegmentsData();
    const int n = data.Length();
    const bool merge = ShouldMergeTail();
    // With three stretches and a merged tail two lines are drawn, and the second also takes the
    // points of the third stretch.
    const int lines = merge ? n - 1 : n;
    while (static_cast<int>(snakeTrailSegments_.size()) < lines) {
        engine::GameObject* object =
            templates_.speedUpEffect != nullptr ? templates_.speedUpEffect->Instantiate(trailParent_) : nullptr;
        SnakeTrailSegment* segment = object != nullptr ? object->GetComponent<SnakeTrailSegment>() : nullptr;
        if (segment == nullptr) {
            if (object != nullptr) engine::Destroy(object);
            // Leaving the loop is necessary: the pool did not grow, so the loop condition would
            // stay true for ever.
            break;  // no usable template: nothing to draw with
        }
        snakeTrailSegments_.push_back(segment);
    }
    const int drawn = std::min(lines, static_cast<int>(snakeTrailSegments_.size()));
    for (int i = 0; i < drawn; ++i) {
        SnakeTrailSegment* segment = snakeTrailSegments_[static_cast<std::size_t>(i)];
        // The line may have been hidden by a finished FadeOut or by the surplus loop below in an
        // earlier frame.
        if (!segment->gameObject().activeSelf()) segment->gameObject().SetActive(true);
        auto slice = snakeBody_->GetBonePointSlice(data[i]);
        std::vector<glm::vec3> positions;
        positions.reserve(static_cast<std::size_t>(slice.Length()));
        for (int k = 0; k < slice.Length(); ++k) positions.push_back(slice[k]);
        float length = data[i].rawSegmentLength;
        // The tail's points follow those of the stretch before it, so the line runs on without a
        // break. The lengths are added without the gap between them: 2 and 1.5 give 3.5 even when
        // the tail starts 0.2 later.
        if (merge && i == lines - 1) {
            auto tail = snakeBody_->GetBonePointSlice(data[n - 1]);
            for (int k = 0; k < tail.Length(); ++k) positions.push_back(tail[k]);
            length += data[n - 1].rawSegmentLength;
        }
        segment->RefreshLineRenderer(snakeModel_->GetScale(), length, std::move(positions));
    }
    for (std::size_t i = static_cast<std::size_t>(std::max(lines, 0)); i < snakeTrailSegments_.size(); ++i) {
        if (snakeTrailSegments_[i]->gameObject().activeSelf()) snakeTrailSegments_[i]->gameObject().SetActive(false);
    }
}

}  // namespace brenmoor
