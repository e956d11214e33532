#include "match/DescriptionLoader.h"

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
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void DescriptionLoader::AddDescriptionToLoad(int id, LoadingDescriptionCallback callback) {
    auto [it, added] = loadingDescriptions_.try_emplace(id);
    if (added) order_.push_back(id);
    if (callback) it->second.push_back(std::move(callback));
}

std::set<int> DescriptionLoader::CollectIds(const SocialNode& socialNode) {
    // Every value goes in unchanged: an unset id is the database's to answer.
    std::set<int> ids;
    if (const auto* profile = socialNode.playerProfile.get()) {
        ids.insert({profile->avatarId, profile->deathEffectId, profile->deathPelletId, profile->flagId,
                    profile->killEmoteId, profile->skinId, profile->speedupEffectId, profile->eggId});
    }
    if (const auto* skin = socialNode.snakeSkin.get()) {
        ids.insert(skin->headColorId);
        ids.insert(skin->tailColorId);
        if (skin->segments) {
            for (const auto& segment : *skin->segments) {
                if (!segment) continue;
                ids.insert(segment->colorId);
                ids.insert(segment->segmentId);
            }
        }
    }
    return ids;
}

std::set<int> DescriptionLoader::CollectIds(const CustomSnakeSettings& settings) {
    std::set<int> ids;
    auto add = [&ids](const Description* description) {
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

void DescriptionLoader::PreloadDescriptions(SocialNode* socialNode) {
    if (socialNode == nullptr) return;
    auto remaining = std::make_shared<std::set<int>>(CollectIds(*socialNode));
    if (remaining->empty()) {
        // Nothing to wait for: announce at once rather than never.
        DescriptionsLoadedEvent.Invoke(socialNode);
        return;
    }
    const std::set<int> ids = *remaining;
    std::weak_ptr<bool> alive = alive_;
    for (int id : ids) {
        AddDescriptionToLoad(id, [this, alive, remaining, socialNode](int handled) {
            if (alive.expired()) return;
            if (remaining->erase(handled) == 0 || !remaining->empty()) return;
            DescriptionsLoadedEvent.Invoke(socialNode);
        });
    }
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
    if (frame != frameCount_) {
        stopwatchStart_ = Now();
        frameCount_ = frame;
    }
    // The budget is tested before each id, so a frame with work always handles one.
    while (isActive_ && Now() - stopwatchStart_ < static_cast<double>(loadingMaxMillisecondsPerFrame) &&
           !order_.empty()) {
        const int id = order_.front();
        order_.pop_front();
        auto found = loadingDescriptions_.find(id);
        std::vector<LoadingDescriptionCallback> callbacks = std::move(found->second);
        loadingDescriptions_.erase(found);
        std::weak_ptr<bool> alive = alive_;
        for (auto& callback : callbacks) {
            callback(id);
            if (alive.expired()) return;
        }
    }
}

engine::Routine DescriptionLoader::Run() {
    while (isActive_) {
        co_await engine::WaitUntil{[this] { return HasDescriptions(); }};
        if (!isActive_) break;
        HandlePending();
    }
}

void DescriptionLoader::Destroy() {
    journal_.Destroyed();
    isActive_ = false;
    CoroutineManager::StopCoroutineAndSetToNull(routine_);
}

}  // namespace brenmoor
