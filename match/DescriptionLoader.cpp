/*
 * Queues description ids and works through them in a coroutine, calling back whoever waits for
 * each id. Callers wait either through a callback or through a profile slot that counts down its
 * outstanding ids and raises an event at zero. The map of waiters and the order queue change
 * together, so each pending id is in both exactly once.
 */
#include "match/DescriptionLoader.h"

#include <algorithm>
#include <chrono>

#include "core/app/CoroutineManager.h"
#include "data/descriptions/LevelDescription.h"
#include "data/items/ItemReferences.h"
#include "data/nodes/SocialNode.h"
#include "engine/Time.h"

namespace brenmoor {

DescriptionLoader::DescriptionLoader() { routine_ = CoroutineManager::StartCoroutine(Run()); }

DescriptionLoader::~DescriptionLoader() { Destroy(); }

double DescriptionLoader::Now() const {
    if (clock_) return clock_();
    using namespace std::chrono;
    // A steady clock never jumps back, which the budget's subtraction relies on.
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// The reference survives later insertions into the map but not the erasure of this id, so use it
// at once.
std::vector<DescriptionLoader::Waiter>& DescriptionLoader::WaitersOf(int id) {
    auto [it, added] = loadingDescriptions_.try_emplace(id);
    if (added) {
        order_.push_back(id);
        // Profiles of one match share many ids (the cosmetics' defaults): room for a few at once.
        it->second.reserve(8);
    }
    return it->second;
}

void DescriptionLoader::AddDescriptionToLoad(int id, LoadingDescriptionCallback callback) {
    std::vector<Waiter>& waiters = WaitersOf(id);
    // Without a callback the id is still queued, but no waiter is added: an empty one would be
    // read as a profile waiting in slot 0.
    if (callback) waiters.push_back(Waiter{std::move(callback), 0});
}

void DescriptionLoader::CollectSortedIds(const SocialNode& socialNode, std::vector<int>& ids) {
    // Every value goes in unchanged: an unset id is the database's to answer.
    ids.clear();
    const auto* profile = socialNode.playerProfile.get();
    const auto* skin = socialNode.snakeSkin.get();
    const std::size_t segments = skin != nullptr && skin->segments ? skin->segments->size() : 0;
    // Eight profile ids, two skin colours and two ids per segment: seven segments give 10 + 14 =
    // 24.
    ids.reserve(10 + 2 * segments);
    if (profile != nullptr) {
        ids.insert(ids.end(), {profile->avatarId, profile->deathEffectId, profile->deathPelletId, profile->flagId,
                               profile->killEmoteId, profile->skinId, profile->speedupEffectId, profile->eggId});
    }
    if (skin != nullptr) {
        ids.push_back(skin->headColorId);
        ids.push_back(skin->tailColorId);
        if (skin->segments) {
            for (const auto& segment : *skin->segments) {
                if (!segment) continue;
                ids.push_back(segment->colorId);
                ids.push_back(segment->segmentId);
            }
        }
    }
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

std::set<int> DescriptionLoader::CollectIds(const SocialNode& socialNode) {
    std::vector<int> ids;
    CollectSortedIds(socialNode, ids);
    return std::set<int>(ids.begin(), ids.end());
}

std::set<int> DescriptionLoader::CollectIds(const CustomSnakeSettings& settings) {
    std::set<int> ids;
    auto add = [&ids](const Description* description) {
        // Unlike a profile's ids, a missing description or an id of -1 is left out here.
        if (description != nullptr && description->id != -1) ids.insert(description->id);
    };
    add(settings.avatar);
    add(settings.deathEffect);
    add(settings.deathPellet);
    add(settings.killEmote);
    add(settings.flag);
    add(settings.speedUpEffect);
    add(settings.snakeEggSkin);
    add(settings.predefinedSkin);
    if (const auto* skin = settings.predefinedSkin) {
        add(skin->headColor);
        add(skin->tailColor);
        for (const auto* color : skin->segmentColors) add(color);
        for (const auto* type : skin->segmentTypes) add(type);
    }
    return ids;
}

// Reuses a freed slot before growing the list. Waiters hold the index, not an address, because
// growth may move the entries.
std::uint32_t DescriptionLoader::TakeProfileSlot(SocialNode* node, std::size_t remaining) {
    if (freeProfiles_.empty()) {
        profiles_.push_back(ProfileWait{node, remaining});
        return static_cast<std::uint32_t>(profiles_.size() - 1);
    }
    const std::uint32_t slot = freeProfiles_.back();
    freeProfiles_.pop_back();
    profiles_[slot] = ProfileWait{node, remaining};
    return slot;
}

void DescriptionLoader::PreloadDescriptions(SocialNode* socialNode) {
    if (socialNode == nullptr) return;
    // The scratch list is taken for the call: an announcement below may queue more profiles.
    std::vector<int> ids = std::move(idsScratch_);
    CollectSortedIds(*socialNode, ids);
    if (ids.empty()) {
        idsScratch_ = std::move(ids);
        // Nothing to wait for: announce at once rather than never.
        DescriptionsLoadedEvent.Invoke(socialNode);
        return;
    }
    // The count equals the number of waiters added below. Ids 7, 3 and 7 collapse to 3 and 7, so
    // the profile is announced after the second. A profile queued twice takes two slots and is
    // announced twice.
    const std::uint32_t slot = TakeProfileSlot(socialNode, ids.size());
    for (int id : ids) WaitersOf(id).push_back(Waiter{nullptr, slot});
    idsScratch_ = std::move(ids);
}

void DescriptionLoader::PreloadDescriptions(std::span<SocialNode* const> socialNodes) {
    for (SocialNode* node : socialNodes) PreloadDescriptions(node);
}

void DescriptionLoader::PreloadBotDescriptions(std::span<const CustomSnakeSettings> settings) {
    for (const auto& entry : settings) {
        for (int id : CollectIds(entry)) AddDescriptionToLoad(id);
    }
}

void DescriptionLoader::HandlePending() {
    const std::int64_t frame = engine::Time::frameCount();
    // The start time is reset only on a new frame, so several passes within one frame share its
    // budget. With a start at 5000 ms and a budget of 100, an id may begin at 5099 but not at
    // 5100.
    if (frame != frameCount_) {
        stopwatchStart_ = Now();
        frameCount_ = frame;
    }
    std::weak_ptr<bool> alive = alive_;
    // The budget is tested before each id, so a frame with work always handles one.
    while (isActive_ && Now() - stopwatchStart_ < static_cast<double>(loadingMaxMillisecondsPerFrame) &&
           !order_.empty()) {
        const int id = order_.front();
        order_.pop_front();
        auto found = loadingDescriptions_.find(id);
        // Waiters are moved out and the entry erased before any call, so a callback that asks for
        // the same id queues it afresh instead of changing the list being walked.
        std::vector<Waiter> waiters = std::move(found->second);
        loadingDescriptions_.erase(found);
        for (Waiter& waiter : waiters) {
            if (waiter.callback) {
                waiter.callback(id);
            } else {
                ProfileWait& wait = profiles_[waiter.profile];
                if (--wait.remaining != 0) continue;
                // The node is copied and the slot freed before the event, because a handler may
                // queue more profiles, which can reuse this slot or move the list that wait refers
                // to.
                SocialNode* node = wait.node;
                wait.node = nullptr;
                freeProfiles_.push_back(waiter.profile);
                DescriptionsLoadedEvent.Invoke(node);
            }
            // A callback or event handler may have destroyed the loader, so no member may be
            // touched before this test.
            if (alive.expired()) return;
        }
    }
}

engine::Routine DescriptionLoader::Run() {
    while (isActive_) {
        co_await engine::WaitUntil{[this] { return HasDescriptions(); }};
        // The wait also ends when the loader is stopped, so waking up doesn't prove there is work.
        if (!isActive_) break;
        HandlePending();
    }
}

void DescriptionLoader::Destroy() {
    journal_.Destroyed();
    // Clearing the flag also ends a pass in progress once the current id's waiters are done; ids
    // still queued are not handled.
    isActive_ = false;
    CoroutineManager::StopCoroutineAndSetToNull(routine_);
}

}  // namespace brenmoor
