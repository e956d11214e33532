#pragma once
// The application-wide queue of description ids that other players' profiles and scripted
// bots refer to. A routine hands pending ids to their callbacks a few at a time within a
// per-frame budget, so building other players' looks never stalls a frame for long.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <unordered_map>
#include <vector>

#include "core/app/ManagerJournal.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace brenmoor {

class SocialNode;
struct CustomSnakeSettings;

using LoadingDescriptionCallback = std::function<void(int)>;

class DescriptionLoader {
public:
    // Milliseconds since an arbitrary origin; replaceable so tests can run on a scripted clock.
    using Clock = std::function<double()>;

    DescriptionLoader();
    ~DescriptionLoader();
    DescriptionLoader(const DescriptionLoader&) = delete;
    DescriptionLoader& operator=(const DescriptionLoader&) = delete;

    // Every id of that profile has been handled.
    engine::Event<SocialNode*> DescriptionsLoadedEvent;
    // Per-frame budget, milliseconds.
    float loadingMaxMillisecondsPerFrame = 100.0f;

    // Several callers may wait for the same id; each callback is called once.
    void AddDescriptionToLoad(int id, LoadingDescriptionCallback callback = nullptr);
    // The node must outlive the event it is announced by.
    void PreloadDescriptions(SocialNode* socialNode);
    void PreloadDescriptions(std::span<SocialNode* const> socialNodes);
    void PreloadBotDescriptions(std::span<const CustomSnakeSettings> settings);
    bool IsLoadingDescriptions() const { return !order_.empty(); }
    // The routine's wake-up condition.
    bool HasDescriptions() const { return !isActive_ || IsLoadingDescriptions(); }
    void Destroy();

    bool isActive() const { return isActive_; }
    bool isRunning() const { return static_cast<bool>(routine_) && routine_.IsRunning(); }
    std::int64_t frameCount() const { return frameCount_; }
    void SetClockForTesting(Clock clock) { clock_ = std::move(clock); }

    // The distinct ids a profile or a scripted bot refers to.
    static std::set<int> CollectIds(const SocialNode& socialNode);
    static std::set<int> CollectIds(const CustomSnakeSettings& settings);

private:
    // A profile waiting for its ids; announced when the last of them has been handled.
    struct ProfileWait {
        SocialNode* node = nullptr;
        std::size_t remaining = 0;
    };
    // Who waits for an id: a caller's callback, or (without one) a profile's wait. A profile
    // waits by slot rather than through a callback of its own per id, which would cost an
    // allocation per id.
    struct Waiter {
        LoadingDescriptionCallback callback;
        std::uint32_t profile = 0;
    };

    // The profile's distinct ids in ascending order (the order a set gives).
    static void CollectSortedIds(const SocialNode& socialNode, std::vector<int>& ids);
    // The waiters of a pending id, queued first when it is not pending yet.
    std::vector<Waiter>& WaitersOf(int id);
    std::uint32_t TakeProfileSlot(SocialNode* node, std::size_t remaining);

    engine::Routine Run();
    // One pass within the frame's budget.
    void HandlePending();
    double Now() const;

    // Pending ids in the order first queued, with their waiters in the order added.
    std::unordered_map<int, std::vector<Waiter>> loadingDescriptions_;
    std::deque<int> order_;
    // Slots of the profiles waiting, and the slots free for reuse.
    std::vector<ProfileWait> profiles_;
    std::vector<std::uint32_t> freeProfiles_;
    std::vector<int> idsScratch_;
    engine::RoutineHandle routine_;
    std::int64_t frameCount_ = -1;
    double stopwatchStart_ = 0.0;
    bool isActive_ = true;
    Clock clock_;
    // Expires with the loader, so callbacks queued by it can tell.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    ManagerJournal::Entry journal_{"DescriptionLoader"};
};

}  // namespace brenmoor
