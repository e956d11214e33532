#pragma once
// Plays pre-baked transform clips without the engine's animation system: components with
// the same clips and transform names share one clip group, and each frame one parallel job
// per group animates all of the group's transforms. Jobs are scheduled in Update and
// completed in LateUpdate; play queues change only outside that window.

#include <vector>

#include "engine/Component.h"
#include "engine/jobs/JobHandle.h"
#include "engine/native/NativeList.h"
#include "presentation/animation/AnimationClipTransformGroup.h"
#include "presentation/animation/AnimationClipValueTypeGroup.h"

namespace brenmoor {

class AnimationTransformComponent;

class AnimationTransformManager : public engine::Component {
public:
    AnimationClipValueTypeGroupRegistry clipGroupsRegistry;
    std::vector<AnimationClipTransformGroup> animationClipTransformGroups;  // index = group id
    std::vector<engine::JobHandle> jobHandles;                              // one per group

    ~AnimationTransformManager() override;

    void AddAnimationTransformComponent(AnimationTransformComponent& component, int& groupId, int& componentId);
    void RemoveAnimationTransformComponent(AnimationTransformComponent& component);
    void PlayAnimation(int groupId, int componentId, int clipIndex);
    /// Throws std::out_of_range ("Can't queue up more animations!") when the queue is full.
    void CrossFadeQueuedAnimation(int groupId, int componentId, int clipIndex, float fadeLength);
    void StopAnimation(int groupId, int componentId);
    AnimationTransformPlayQueue& GetPlayQueue(int groupId, int componentId);

    /// Schedules one job per group at game time `time` (Update does this with the frame's time).
    void ScheduleJobs(float time);
    /// Completes every group's job (LateUpdate does this).
    void CompleteJobs();
    /// The same work on the calling thread, group after group.
    void RunJobs(float time);

    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void DisposeAll();
    bool disposed_ = false;
};

}  // namespace brenmoor
