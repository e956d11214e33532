/*
 * Sorts components into groups that share clip arrays, changes their play queues and runs one job
 * per group. A component is addressed by its group's index and its id inside that group. Running
 * jobs read the queues and arrays, so each method that adds, removes, plays, queues or stops calls
 * CompleteJobs first. Update schedules, LateUpdate waits, and DisposeAll tears everything down
 * once.
 */
#include "presentation/animation/AnimationTransformManager.h"

#include "engine/Time.h"
#include "presentation/animation/AnimationTransformComponent.h"

namespace brenmoor {

AnimationTransformManager::~AnimationTransformManager() { DisposeAll(); }

void AnimationTransformManager::AddAnimationTransformComponent(AnimationTransformComponent& component, int& groupId,
                                                               int& componentId) {
    CompleteJobs();
    const AnimationClipValueTypeGroup clipGroup =
        clipGroupsRegistry.GetAnimationClips(component.clipsData, component.transforms);
    groupId = -1;
    for (std::size_t g = 0; g < animationClipTransformGroups.size(); ++g) {
        // The registry hands out the same arrays for the same clips and names, so comparing arrays
        // is enough to find the group.
        if (animationClipTransformGroups[g].clipGroup == clipGroup) {
            groupId = static_cast<int>(g);
            break;
        }
    }
    // A new group and its job handle are appended together, because ScheduleJobs uses one index
    // for both lists.
    if (groupId < 0) {
        groupId = static_cast<int>(animationClipTransformGroups.size());
        animationClipTransformGroups.emplace_back(clipGroup, static_cast<int>(component.transforms.size()));
        jobHandles.emplace_back();
    }
    componentId =
        animationClipTransformGroups[static_cast<std::size_t>(groupId)].AddAnimationTransformComponent(component);
}

// The group keeps its place in the list even when its last component leaves, since group ids are
// indices and erasing one would shift those after it.
void AnimationTransformManager::RemoveAnimationTransformComponent(AnimationTransformComponent& component) {
    const int g = component.animationGroupId;
    if (g < 0 || g >= static_cast<int>(animationClipTransformGroups.size())) return;
    CompleteJobs();
    animationClipTransformGroups[static_cast<std::size_t>(g)].RemoveAnimationTransformComponent(component);
}

// The ids are not checked; they must be those of a registered component.
AnimationTransformPlayQueue& AnimationTransformManager::GetPlayQueue(int groupId, int componentId) {
    return animationClipTransformGroups[static_cast<std::size_t>(groupId)].playQueues[componentId];
}

void AnimationTransformManager::PlayAnimation(int groupId, int componentId, int clipIndex) {
    CompleteJobs();
    GetPlayQueue(groupId, componentId).Play(clipIndex, engine::Time::time());
}

void AnimationTransformManager::CrossFadeQueuedAnimation(int groupId, int componentId, int clipIndex,
                                                         float fadeLength) {
    // Completing here may end this frame's job early; the queued clip then counts from the next
    // scheduling.
    CompleteJobs();
    // The queue stores only clip indices, so it needs the group's clip records to look up the
    // playing clip's length.
    const AnimationClipTransformGroup& group = animationClipTransformGroups[static_cast<std::size_t>(groupId)];
    GetPlayQueue(groupId, componentId).CrossFadeQueued(group.clipGroup, clipIndex, engine::Time::time(), fadeLength);
}

void AnimationTransformManager::StopAnimation(int groupId, int componentId) {
    CompleteJobs();
    GetPlayQueue(groupId, componentId).ResetStates();
}

// Call CompleteJobs before scheduling again: the assignment below replaces the handle it would
// wait on.
void AnimationTransformManager::ScheduleJobs(float time) {
    for (std::size_t g = 0; g < animationClipTransformGroups.size(); ++g) {
        AnimationClipTransformGroup& group = animationClipTransformGroups[g];
        // The time is set on a copy, leaving the group's own job as a template. With 5 transforms
        // per component a batch is 40 indices, eight whole components; the max keeps the batch
        // size above 0 for a group without transforms.
        AnimationTransformJob job = group.animationTransformJob;
        job.time = time;
        // One component's transforms on one worker: they may be parents of one another.
        jobHandles[g] = group.transformAccessArray.Schedule(job, std::max(group.transformLength(), 1) * 8);
    }
}

void AnimationTransformManager::CompleteJobs() {
    for (engine::JobHandle& handle : jobHandles) {
        handle.Complete();
        // A default handle takes the place of the finished one, so later calls do not refer to an
        // old job.
        handle = engine::JobHandle();
    }
}

// Does not wait for scheduled jobs, so none may be running, as they would write the same
// transforms.
void AnimationTransformManager::RunJobs(float time) {
    for (AnimationClipTransformGroup& group : animationClipTransformGroups) {
        AnimationTransformJob job = group.animationTransformJob;
        job.time = time;
        group.transformAccessArray.Run(job);
    }
}

void AnimationTransformManager::Update() { ScheduleJobs(engine::Time::time()); }

void AnimationTransformManager::LateUpdate() { CompleteJobs(); }

void AnimationTransformManager::OnDestroy() { DisposeAll(); }

void AnimationTransformManager::DisposeAll() {
    // Both OnDestroy and the destructor come here; the second call finds the flag set and returns.
    if (disposed_) return;
    disposed_ = true;
    // Must precede the disposal below, which releases arrays the jobs read.
    CompleteJobs();
    clipGroupsRegistry.Dispose();
    jobHandles.clear();
    for (AnimationClipTransformGroup& group : animationClipTransformGroups) {
        for (AnimationTransformComponent* component : group.animationTransformComponents) {
            // With ids of -1 a component that outlives the manager's groups counts as unregistered
            // and does not reach into the cleared list.
            component->animationGroupId = -1;
            component->animationComponentId = -1;
        }
        group.Dispose();
    }
    animationClipTransformGroups.clear();
}

}  // namespace brenmoor
