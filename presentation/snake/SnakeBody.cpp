/*
 * Builds a snake's visible body as a chain of segment objects: a repeating pattern, one filler for
 * the remaining length, and a tail. Each refresh measures the body, adds or sets aside pattern
 * segments, and then feeds a row of jobs that turn the snake's positions into segment data, bone
 * points and finally bone transforms. bodySegments_ and bodySegmentsInfo_ run in parallel, with
 * the filler and the tail in their last two slots, so a change to one needs the same change in the
 * other. RefreshBodySegmentsActivation reads what the jobs wrote, so the handle returned by
 * Refresh must be complete before it runs, and also before the next refresh edits the lists.
 */
#include "presentation/snake/SnakeBody.h"

#include <algorithm>
#include <cmath>

#include "data/items/CosmeticDescriptions.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "presentation/animation/CosmeticRandom.h"
#include "presentation/assets/AssetTypes.h"
#include "presentation/preload/ISnakeSkinLoader.h"
#include "presentation/snake/SnakeBodySegment.h"
#include "simulation/snake/ISnakeModel.h"

namespace brenmoor {

namespace {

constexpr engine::Allocator kPersistent = engine::Allocator::Persistent;

// Grows the list by one, then shifts the entries from index on to the right. Inserting x at 1 into
// a, b, c gives a, x, b, c.
template <typename T>
void InsertAt(engine::NativeList<T>& list, int index, const T& value) {
    list.Add(value);
    for (int i = list.Length() - 1; i > index; --i) list[i] = list[i - 1];
    list[index] = value;
}

// Shifts the later entries left rather than swapping in the last one, because the order has to
// match bodySegments_. Removing index 1 from a, b, c, d leaves a, c, d.
template <typename T>
void RemoveAt(engine::NativeList<T>& list, int index) {
    for (int i = index; i < list.Length() - 1; ++i) list[i] = list[i + 1];
    list.ResizeUninitialized(list.Length() - 1);
}

}  // namespace

SnakeBody::SnakeBody(const ISnakeModel& snakeModel, const ISnakeSkinLoader* skinLoader, engine::Transform* parent)
    : snakeModel_(&snakeModel),
      boneSize_(snakeModel.boneSize()),
      segmentDescriptions_(snakeModel.segmentDescriptions()),
      segmentColorDescriptions_(snakeModel.segmentColorDescriptions()),
      tailColorDescription_(snakeModel.tailColorDescription()),
      initialScale_(snakeModel.GetScale()),
      initialSpeed_(snakeModel.initialSpeed()),
      bodySegmentsInfo_(8, kPersistent),
      bonesArray_(DEFAULT_TRANSFORM_ARRAY_CAPACITY),
      mandatoryBonesArray_(10),
      skinLoader_(skinLoader),
      parent_(parent) {
    if (const SnakeSkinItemDescription* skin = snakeModel.snakeSkinItemDescription()) {
        genericSegmentDescription_ = skin->genericSegmentDescription;
        tailSegmentDescription_ = skin->tailSegmentDescription;
    }
    // The filler and tail slots exist from the start but stay empty until the first refresh. The
    // number of pattern segments is the list's size less these slots.
    bodySegments_.assign(MANDATORY_SEGMENT_COUNT, nullptr);
    bodySegmentsInfo_.Add(SnakeBodySegmentInfo());
    bodySegmentsInfo_.Add(SnakeBodySegmentInfo());

    for (RefreshSnakeBonesJob* bones : {&refreshSnakeBonesJob_, &refreshMandatorySnakeBonesJob_})
        bones->indexOffset = 0;
    refreshSnakeBonesJob_.maxIndex = 0;
    refreshMandatorySnakeBonesJob_.maxIndex = std::numeric_limits<std::int32_t>::max();
}

// Frees the native lists and lets go of the bones, but leaves the segment objects in the scene;
// Destroy(true) is what removes them.
SnakeBody::~SnakeBody() { Destroy(false); }

float SnakeBody::boneSizeScaled() const { return boneSize_ * snakeModel_->GetScale(); }

// A pattern with fewer colors than segments yields none for the rest, and callers pass that on as
// a null color.
const SnakeSkinColorDescription* SnakeBody::PatternColor(int patternIndex) const {
    if (patternIndex < 0 || patternIndex >= static_cast<int>(segmentColorDescriptions_.size())) return nullptr;
    return segmentColorDescriptions_[static_cast<std::size_t>(patternIndex)];
}

std::vector<SnakeBodySegment*> SnakeBody::segmentsInUse() const {
    std::vector<SnakeBodySegment*> result;
    result.reserve(bodySegments_.size());
    for (SnakeBodySegment* segment : bodySegments_)
        if (segment != nullptr) result.push_back(segment);
    return result;
}

// The scratch lists and the jobs' hold on them are made at the first refresh (or the first
// look at them): views are made by the dozen in one frame, and one never seen before it goes
// needs none. A disposed body makes none again.
void SnakeBody::CreateScratch() const {
    if (scratchCreated_ || disposed_) return;
    scratchCreated_ = true;
    constexpr int kPoints = 64;
    splineControlPoints_ = engine::NativeList<glm::vec3>(kPoints, kPersistent);
    splineControlPointNormals_ = engine::NativeList<glm::vec3>(kPoints, kPersistent);
    tempSegmentSnakePositions_ = engine::NativeList<SnakePosition>(kPoints, kPersistent);
    snakeSegmentsData_ = engine::NativeList<SnakeSegmentData>(4, kPersistent);
    snakeSegmentsPoints_ = engine::NativeList<glm::vec3>(kPoints, kPersistent);
    snakeSegmentsNormals_ = engine::NativeList<glm::vec3>(kPoints, kPersistent);
    snakeSegmentsLengths_ = engine::NativeList<float>(kPoints, kPersistent);
    snakeSegmentsBonePoints_ = engine::NativeList<glm::vec3>(kPoints, kPersistent);
    snakeSegmentsBoneNormals_ = engine::NativeList<glm::vec3>(kPoints, kPersistent);

    // The jobs get the lists once and share their storage from then on. PrepareJobs therefore
    // empties the members each time instead of replacing them; a new list put in a member would
    // not be seen by the jobs.
    auto& data = createSnakeSegmentsDataJob_;
    data.snakeSegmentsData = snakeSegmentsData_;
    data.points = snakeSegmentsPoints_;
    data.normals = snakeSegmentsNormals_;
    data.lengths = snakeSegmentsLengths_;
    data.bodySegmentsInfo = bodySegmentsInfo_;
    data.tempSegmentSnakePositions = tempSegmentSnakePositions_;

    auto& points = generateBonePointsJob_;
    points.snakeSegmentsData = snakeSegmentsData_;
    points.snakeSegmentsPoints = snakeSegmentsPoints_;
    points.snakeSegmentsNormals = snakeSegmentsNormals_;
    points.snakeSegmentsLengths = snakeSegmentsLengths_;
    points.bonePoints = snakeSegmentsBonePoints_;
    points.boneNormals = snakeSegmentsBoneNormals_;
    points.splineControlPoints = splineControlPoints_;
    points.splineControlPointNormals = splineControlPointNormals_;
    points.bodySegmentsInfo = bodySegmentsInfo_;

    for (RefreshSnakeBonesJob* bones : {&refreshSnakeBonesJob_, &refreshMandatorySnakeBonesJob_}) {
        bones->snakeSegmentsData = snakeSegmentsData_;
        bones->bodySegmentsInfo = bodySegmentsInfo_;
        bones->bonePoints = snakeSegmentsBonePoints_;
        bones->boneNormals = snakeSegmentsBoneNormals_;
    }
}

// Has to finish before the first job starts, as it creates objects and edits the lists that the
// jobs read.
void SnakeBody::PrepareJobs(const engine::NativeSlice<Grid2DMaxRadiusObject>& visibleSlice, float yOffset) {
    CreateScratch();
    const ISnakeModel& model = *snakeModel_;
    const engine::NativeList<SnakePosition>& positions = model.snakePositions();
    const float s = model.GetScale();

    model.CreateNeckSnakePosition(neckSnakePosition_);
    // With no stored positions the tail starts at the neck and the body length stays 0.
    SnakePosition tailStart = neckSnakePosition_;
    float tailLength = tailSegmentDescription_ != nullptr ? tailSegmentDescription_->length : 0.0f;
    float length = 0.0f;
    if (positions.Length() > 0) {
        // The distance from the neck to the last stored position is in world units, while segment
        // lengths are unscaled. With the neck at 50, the last position at 20, scale 2 and a tail
        // of 5, d is 30, the tail starts at 50 - (30 - 10) = 30 and the pattern and filler share
        // 30 / 2 - 5 = 10. A snake shorter than its tail is held at 0, which puts the tail's start
        // at the neck.
        float d = neckSnakePosition_.distanceTravelled - positions[positions.Length() - 1].distanceTravelled;
        model.CreateTailStartSnakePosition(neckSnakePosition_.distanceTravelled - std::max(d - tailLength * s, 0.0f),
                                           tailStart);
        length = std::max(d / s - tailLength, 0.0f);
    }
    // Must come before fillerBoneIndex is read below, since adding or removing segments moves the
    // filler's first bone.
    RefreshBodySegments(s, length);

    ClearSegmentLists();

    const float bss = boneSizeScaled();
    auto& data = createSnakeSegmentsDataJob_;
    data.snakePositions = positions;
    data.snakePositionsVisible = positions.Length() > 0 ? visibleSlice : engine::NativeSlice<Grid2DMaxRadiusObject>();
    data.boneSizeScaled = bss;
    data.neckSnakePosition = neckSnakePosition_;
    data.tailStartSnakePosition = tailStart;

    generateBonePointsJob_.boneSizeScaled = bss;
    generateBonePointsJob_.headPosition = model.headPosition();

    // Splits the chain between the two bone jobs. With two pattern segments of 4 bones each the
    // filler begins at 8, so the pattern job stops at index 7 and the mandatory job counts from 8.
    const int fillerBoneIndex = genericSegmentInfo().boneIndex;
    refreshSnakeBonesJob_.yOffset = yOffset;
    refreshSnakeBonesJob_.indexOffset = 0;
    // bonesArray_ also keeps the bones of segments set aside for reuse, and this limit marks where
    // the bones in use end. Without pattern segments it is -1.
    refreshSnakeBonesJob_.maxIndex = fillerBoneIndex - 1;
    refreshMandatorySnakeBonesJob_.yOffset = yOffset;
    refreshMandatorySnakeBonesJob_.indexOffset = fillerBoneIndex;
    refreshMandatorySnakeBonesJob_.maxIndex = std::numeric_limits<std::int32_t>::max();
}

engine::JobHandle SnakeBody::Refresh(const engine::NativeSlice<Grid2DMaxRadiusObject>& visibleSlice, float yOffset) {
    PrepareJobs(visibleSlice, yOffset);
    engine::JobHandle dataHandle = engine::JobScheduler::Schedule(createSnakeSegmentsDataJob_);
    engine::JobHandle pointsHandle = engine::JobScheduler::Schedule(generateBonePointsJob_, dataHandle);
    // Both bone jobs read the finished points and write to different transforms, so they wait for
    // the same handle and not for each other.
    engine::JobHandle bones = bonesArray_.Schedule(refreshSnakeBonesJob_, pointsHandle);
    engine::JobHandle mandatory = mandatoryBonesArray_.Schedule(refreshMandatorySnakeBonesJob_, pointsHandle);
    return engine::JobHandle::CombineDependencies(bones, mandatory);
}

// Runs the same stages on the calling thread, in the order that the job dependencies enforce in
// Refresh.
void SnakeBody::RefreshImmediate(const engine::NativeSlice<Grid2DMaxRadiusObject>& visibleSlice, float yOffset) {
    PrepareJobs(visibleSlice, yOffset);
    createSnakeSegmentsDataJob_.Execute();
    generateBonePointsJob_.Execute();
    bonesArray_.Run(refreshSnakeBonesJob_);
    mandatoryBonesArray_.Run(refreshMandatorySnakeBonesJob_);
}

// Fits the pattern to the length, which is in unscaled units. With entries that are all 4 long and
// a length of 10, it places two, stops because 8 + 4 is not below 10, and leaves 2 to the filler.
// The comparison is strict: at length 8 one segment is placed and the filler takes the other 4.
void SnakeBody::RefreshBodySegments(float scale, float length) {
    const int n = static_cast<int>(segmentDescriptions_.size());
    const SnakeSegmentDescription* d = n > 0 ? segmentDescriptions_[0] : nullptr;
    int p = 0;
    int i = 0;
    float c = 0.0f;
    if (d == nullptr) engine::Log::Error("[SnakeBody.RefreshBodySegments] segmentDescription is null.");
    if (d != nullptr && length > d->length) {
        do {
            // Segments already in the chain are kept and merely counted; a new one is made once i
            // passes their number.
            if (i >= static_cast<int>(bodySegments_.size()) - MANDATORY_SEGMENT_COUNT) CreateBodySegment(d, p, scale);
            p = (p + 1) % n;
            d = segmentDescriptions_[static_cast<std::size_t>(p)];
            ++i;
            if (d == nullptr) break;  // a hole in the pattern ends it; the filler covers the rest
            c += d->length;
        } while (c + d->length < length);
    }
    // Here i is the number of pattern segments wanted. The surplus goes before the filler is
    // refreshed, because the filler starts at nextSegmentBoneIndex_.
    DestroyBodySegmentEqualAndAboveIndex(i);
    RefreshGenericSegment(p, c, length, scale);
    // Follows the filler, whose bone count decides where the tail's bones begin.
    TryCreateTailSegment(scale);
    // Variable animation speeds depend on the current scale and speed, so they are set again at
    // each refresh.
    for (SnakeBodySegment* segment : bodySegments_) {
        if (segment != nullptr && segment->segmentDescription != nullptr &&
            segment->segmentDescription->isVariableAnimationSpeed)
            SetAnimationSpeed(*segment, scale);
    }
}

// The filler's and the tail's bones come after the pattern's, so both start indexes move when
// pattern bones are added or removed.
void SnakeBody::IncrementMandatoryBoneIndex(int delta) {
    const int count = bodySegmentsInfo_.Length();
    bodySegmentsInfo_[count - 2].boneIndex += delta;
    bodySegmentsInfo_[count - 1].boneIndex += delta;
}

float SnakeBody::ComputeAnimationOffset(const SnakeSegmentDescription* description) const {
    if (description == nullptr) return 0.0f;
    switch (description->animationOffsetType) {
        case SegmentAnimationOffsetType::AddRandomOffsetToLastSegment: {
            // The new segment is not in the chain yet, so this is the one before it. Offsets add
            // up along the body: with both limits at 0.1 the first three segments get 0.1, 0.2 and
            // 0.3.
            int count = patternSegmentCount();
            float last = count > 0 ? bodySegments_[static_cast<std::size_t>(count - 1)]->animationOffset() : 0.0f;
            return last + CosmeticRandom(CosmeticDraw::SnakeBodyAnimation).Range(description->minAnimationOffset, description->maxAnimationOffset);
        }
        case SegmentAnimationOffsetType::CopyLastSegment:
            for (SnakeBodySegment* segment : bodySegments_) {
                if (segment == nullptr) continue;
                // Takes the first segment from the front whose animation has moved past 0, so one
                // that has not started is passed over.
                float time = segment->currentAnimationTime();
                if (time > 0.0f) return time;
            }
            return 0.0f;
        case SegmentAnimationOffsetType::AddRandomOffset:
            return CosmeticRandom(CosmeticDraw::SnakeBodyAnimation).Range(description->minAnimationOffset, description->maxAnimationOffset);
    }
    return 0.0f;
}

void SnakeBody::SetAnimationSpeed(SnakeBodySegment& segment, float scale) const {
    const SnakeSegmentDescription* description = segment.segmentDescription;
    if (description == nullptr) return;
    float speed = description->animationSpeedMultiplier;
    // Slows the animation as the snake grows and quickens it as the snake speeds up. At twice the
    // initial scale and the initial speed the factor is 0.5; at twice the speed as well it is 1
    // again. The zero checks guard the two divisions.
    if (description->isVariableAnimationSpeed && scale != 0.0f && initialSpeed_ != 0.0f)
        speed *= (initialScale_ / scale) * (snakeModel_->speed() / initialSpeed_);
    segment.SetAnimationSpeed(speed);
}

SnakeBodySegment* SnakeBody::CreateSegmentObject(const SnakeSegmentDescription* description,
                                                 const SnakeSkinColorDescription* color, float scale, bool withOffset) {
    // Decided by pointer identity, so the tail must be requested with the very description taken
    // from the skin.
    bool isTail = description != nullptr && description == tailSegmentDescription_;
    const ObjectTemplate* prefab =
        skinLoader_ != nullptr ? skinLoader_->GetSegmentPrefab(description, isTail) : nullptr;
    engine::GameObject* object = prefab != nullptr ? prefab->Instantiate(parent_) : nullptr;
    SnakeBodySegment* segment = object != nullptr ? object->GetComponent<SnakeBodySegment>() : nullptr;
    if (segment == nullptr) {
        // Keeps the chain's bookkeeping whole; the body part is simply not drawn.
        engine::Log::Error(std::string("[SnakeBody.CreateSegmentObject] no segment template for ") +
                           (prefab != nullptr ? prefab->address() : std::string("a missing template")));
        if (object == nullptr) object = engine::GameObject::Create("MissingSegment", parent_);
        segment = object->AddComponent<SnakeBodySegment>();
    }
    // Comes before the animation speed, which is read from the segment's own description.
    segment->SetDescription(description, color, skinLoader_);
    segment->transform().SetLocalScale(glm::vec3(scale));
    SetAnimationSpeed(*segment, scale);
    if (withOffset) segment->SetAnimationOffset(ComputeAnimationOffset(description));
    return segment;
}

void SnakeBody::CreateBodySegment(const SnakeSegmentDescription* description, int patternIndex, float scale) {
    SnakeBodySegment* segment;
    if (bodySegmentsUnused_.empty()) {
        segment = CreateSegmentObject(description, PatternColor(patternIndex), scale, true);
        // Bones are registered once, when the segment is first made. A reused segment's bones are
        // still in the array at their old place.
        for (engine::Transform* bone : segment->bones()) bonesArray_.Add(bone);
    } else {
        // Segments are set aside from the end of the chain and taken back in reverse, so one
        // returns to the position it had before. That keeps its description in step with the
        // pattern and its bones in step with bonesArray_.
        segment = bodySegmentsUnused_.back();
        // The snake may have changed size while the segment was set aside.
        segment->transform().SetLocalScale(glm::vec3(scale));
        segment->SetAnimationOffset(ComputeAnimationOffset(segment->segmentDescription));
        bodySegmentsUnused_.pop_back();
    }
    const int position = patternSegmentCount();
    bodySegments_.insert(bodySegments_.begin() + position, segment);
    const int boneCount = segment->boneCount();
    // The stored count is one less than the segment's bones, while the next start index moves on
    // by the full number. Two segments of 5 bones get (0, 4) and (5, 4), and the next one starts
    // at 10. The max keeps a segment without bones from storing -1.
    InsertAt(bodySegmentsInfo_, position,
             SnakeBodySegmentInfo(nextSegmentBoneIndex_, std::max(boneCount - 1, 0), 0.0f));
    nextSegmentBoneIndex_ += boneCount;
    IncrementMandatoryBoneIndex(boneCount);
}

void SnakeBody::DestroyBodySegmentEqualAndAboveIndex(int index) {
    // Goes from the end towards the front so that the earlier indexes stay valid and the unused
    // stack ends with the segment needed first.
    for (int k = patternSegmentCount() - 1; k >= index && k >= 0; --k) {
        SnakeBodySegment* segment = bodySegments_[static_cast<std::size_t>(k)];
        segment->SetActive(false);
        bodySegments_.erase(bodySegments_.begin() + k);
        RemoveAt(bodySegmentsInfo_, k);
        bodySegmentsUnused_.push_back(segment);
        const int boneCount = segment->boneCount();
        nextSegmentBoneIndex_ -= boneCount;
        IncrementMandatoryBoneIndex(-boneCount);
    }
}

void SnakeBody::RefreshGenericSegment(int patternIndex, float c, float length, float scale) {
    const SnakeSkinColorDescription* color = PatternColor(patternIndex);
    const std::size_t fillerSlot = bodySegments_.size() - 2;
    SnakeBodySegment* filler = bodySegments_[fillerSlot];
    if (filler == nullptr) {
        filler = CreateSegmentObject(genericSegmentDescription_, color, scale, true);
        bodySegments_[fillerSlot] = filler;
        for (engine::Transform* bone : filler->bones()) mandatoryBonesArray_.Add(bone);
    } else if (filler->colorDescription != color) {
        // The filler object is kept for good; just its color changes, to the one of the pattern
        // entry that would come next.
        filler->SetDescription(filler->segmentDescription, color, skinLoader_);
    }
    SnakeBodySegmentInfo& info = bodySegmentsInfo_[bodySegmentsInfo_.Length() - 2];
    info.boneIndex = nextSegmentBoneIndex_;
    const float left = length - c;
    // Gives the filler as many whole bone steps as fit and keeps the rest as extra length. With
    // 2.25 left and a bone size of 0.5 that is 4 steps, and at scale 2 the remaining 0.25 becomes
    // 0.5 in world units.
    std::int32_t whole = SnakeBodyMath::FloorToInt(left / boneSize_);
    // A pattern entry longer than the body leaves nothing for the filler, not a negative count.
    if (whole < 0) whole = 0;
    info.boneCount = whole;
    float additional = (left - boneSize_ * static_cast<float>(whole)) * scale;
    // Drops rounding leftovers, and also the negative rest that appears when the pattern entry is
    // longer than the body.
    info.additionalLength = additional < EPSILON ? 0.0f : additional;
}

void SnakeBody::TryCreateTailSegment(float scale) {
    const std::size_t tailSlot = bodySegments_.size() - 1;
    if (bodySegments_[tailSlot] != nullptr) return;
    SnakeBodySegment* tail = CreateSegmentObject(tailSegmentDescription_, tailColorDescription_, scale, false);
    bodySegments_[tailSlot] = tail;
    SnakeBodySegment* filler = bodySegments_[tailSlot - 1];
    const int fillerBones = filler != nullptr ? filler->boneCount() : 0;
    // The tail's bones follow the filler's in mandatoryBonesArray_, so its index does too: with 10
    // pattern bones and 20 filler bones it starts at 30. Later changes to the pattern shift it
    // through IncrementMandatoryBoneIndex.
    bodySegmentsInfo_[bodySegmentsInfo_.Length() - 1] =
        SnakeBodySegmentInfo(nextSegmentBoneIndex_ + fillerBones, std::max(tail->boneCount() - 1, 0), 0.0f);
    for (engine::Transform* bone : tail->bones()) mandatoryBonesArray_.Add(bone);
    // From here on SetActive works on the objects instead of merely noting the state.
    segmentsInitialized_ = true;
}

void SnakeBody::RefreshBodySegmentsActivation() {
    const int dataCount = snakeSegmentsData_.IsCreated() ? snakeSegmentsData_.Length() : 0;
    // No segment data means that no part of the body is to be drawn, so the whole chain is hidden.
    if (dataCount == 0) {
        for (SnakeBodySegment* segment : bodySegments_)
            if (segment != nullptr) segment->SetActive(false);
        return;
    }
    // Segments and data entries both run in rising bone order, so one cursor that never moves back
    // is enough. With entries covering bones 0 to 7 and 20 to 29, a segment starting at 10 moves
    // the cursor to the second entry and is hidden, and one starting at 22 is shown.
    int cursor = 0;
    for (std::size_t k = 0; k < bodySegments_.size(); ++k) {
        SnakeBodySegment* segment = bodySegments_[k];
        if (segment == nullptr) continue;
        const int b = bodySegmentsInfo_[static_cast<int>(k)].boneIndex;
        while (snakeSegmentsData_[cursor].snakeEndBoneIndex <= b && cursor + 1 < dataCount) ++cursor;
        const SnakeSegmentData& data = snakeSegmentsData_[cursor];
        segment->SetActive(data.snakeStartBoneIndex <= b && b < data.snakeEndBoneIndex);
    }
}

void SnakeBody::SetActive(bool active) {
    if (!segmentsInitialized_) {
        isActive_ = active;
        return;
    }
    if (isActive_ == active) return;
    isActive_ = active;
    // Switching on shows nothing by itself; the next RefreshBodySegmentsActivation decides which
    // segments appear.
    if (!active) {
        for (SnakeBodySegment* segment : bodySegments_)
            if (segment != nullptr) segment->SetActive(false);
    }
}

engine::Transform* SnakeBody::GetFirstActiveBone() const {
    auto firstBone = [](SnakeBodySegment* segment) -> engine::Transform* {
        if (segment == nullptr || !segment->gameObject().activeSelf()) return nullptr;
        const auto& bones = segment->bones();
        return bones.empty() ? nullptr : bones[0];
    };
    // When there are pattern segments the foremost one alone is asked, and the result is null if
    // it is inactive. The filler and then the tail are tried when the pattern is empty.
    if (hasPatternSegments()) return firstBone(bodySegments_[0]);
    if (engine::Transform* bone = firstBone(genericSegment())) return bone;
    return firstBone(tailSegment());
}

engine::NativeSlice<glm::vec3> SnakeBody::GetBonePointSlice(const SnakeSegmentData& segmentData) const {
    // A view into the list, not a copy: it holds until the next refresh or Reset clears the
    // points.
    return engine::NativeSlice<glm::vec3>(snakeSegmentsBonePoints_.AsArray(), segmentData.bonePointsIndex,
                                          segmentData.bonePointsCount);
}

void SnakeBody::ClearSegmentLists() {
    snakeSegmentsData_.Clear();
    snakeSegmentsPoints_.Clear();
    snakeSegmentsNormals_.Clear();
    snakeSegmentsLengths_.Clear();
    snakeSegmentsBonePoints_.Clear();
    snakeSegmentsBoneNormals_.Clear();
}

// Returns the body to zero length for reuse: pattern segments join the unused stack, while the
// filler and tail stay in their slots, hidden.
void SnakeBody::Reset() {
    // The scratch lists are missing if the body was never refreshed.
    if (snakeSegmentsData_.IsCreated()) {
        splineControlPoints_.Clear();
        splineControlPointNormals_.Clear();
        tempSegmentSnakePositions_.Clear();
        ClearSegmentLists();
    }
    nextSegmentBoneIndex_ = 0;
    for (SnakeBodySegment* segment : bodySegments_)
        if (segment != nullptr) segment->SetActive(false);
    // Runs from last to first, like the shrinking above, so the stack hands the segments back in
    // their original order.
    for (int k = patternSegmentCount() - 1; k >= 0; --k) {
        bodySegmentsUnused_.push_back(bodySegments_[static_cast<std::size_t>(k)]);
        bodySegments_.erase(bodySegments_.begin() + k);
        RemoveAt(bodySegmentsInfo_, k);
    }
    SnakeBodySegment* filler = genericSegment();
    SnakeBodySegment* tail = tailSegment();
    const int fillerBones = filler != nullptr ? filler->boneCount() : 0;
    // With the pattern gone the filler starts at bone 0 and the tail right after it, which matches
    // nextSegmentBoneIndex_ being 0. A filler of 20 bones puts the tail at 20.
    bodySegmentsInfo_[0] = SnakeBodySegmentInfo(0, std::max(fillerBones - 1, 0), 0.0f);
    bodySegmentsInfo_[1] =
        SnakeBodySegmentInfo(fillerBones, tail != nullptr ? std::max(tail->boneCount() - 1, 0) : 0, 0.0f);
}

// Freeing the lists happens once, but removing the objects is a separate step, so Destroy(true)
// still works after Destroy(false). A handle from Refresh must be complete first, because its jobs
// use these lists.
void SnakeBody::Destroy(bool destroyObjects) {
    if (!disposed_) {
        disposed_ = true;
        bodySegmentsInfo_.Dispose();
        splineControlPoints_.Dispose();
        splineControlPointNormals_.Dispose();
        tempSegmentSnakePositions_.Dispose();
        snakeSegmentsData_.Dispose();
        snakeSegmentsPoints_.Dispose();
        snakeSegmentsNormals_.Dispose();
        snakeSegmentsLengths_.Dispose();
        snakeSegmentsBonePoints_.Dispose();
        snakeSegmentsBoneNormals_.Dispose();
        bonesArray_.Clear();
        mandatoryBonesArray_.Clear();
    }
    if (destroyObjects) {
        for (SnakeBodySegment* segment : bodySegments_)
            if (segment != nullptr) engine::Destroy(&segment->gameObject());
        for (SnakeBodySegment* segment : bodySegmentsUnused_) engine::Destroy(&segment->gameObject());
        // Emptying the slots keeps a second call from destroying the same objects again, and keeps
        // the list at the size that the slot arithmetic expects.
        bodySegments_.assign(MANDATORY_SEGMENT_COUNT, nullptr);
        bodySegmentsUnused_.clear();
    }
}

}  // namespace brenmoor
