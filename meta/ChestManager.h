#pragma once
// The chest manager, so far: it takes what the main controller hands it, listens for the local
// user, and turns the chest service's answers into rewards. Opening flows come with the
// chest screens.
#include <memory>
#include <vector>

#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "data/items/ItemComponents.h"
#include "data/items/RewardNodes.h"
#include "data/items/Rewards.h"
#include "engine/Event.h"

namespace brenmoor {

class AdManager;
class IChestService;
class IGameDateTime;

class ChestManager {
public:
    ChestManager(IMainController& mainController, IChestService* chestService, IGameDateTime* gameDateTime,
                 AdManager* adManager)
        : mainController_(&mainController),
          chestService_(chestService),
          gameDateTime_(gameDateTime),
          adManager_(adManager) {
        userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { OnUserReady(user); });
    }
    ChestManager(const ChestManager&) = delete;
    ChestManager& operator=(const ChestManager&) = delete;

    void Destroy() {
        journal_.Destroyed();
        userReady_.Unsubscribe();
    }
    BrenmoorLocalUser* localUser() const { return localUser_; }

    // Collects every pending chest reward item of the user: its rewards go to the user, the
    // item goes, and the chest service is told, without a callback. The number collected.
    int TryGrantPendingChestRewardItems();

    // A resource reward per node (item looked up by id, same count), in order; none for a
    // missing list.
    static std::vector<ResourceReward> ConvertToResourceRewardList(
        const std::vector<std::unique_ptr<ResourceRewardNode>>* resourceRewardNodes) {
        std::vector<ResourceReward> out;
        if (resourceRewardNodes == nullptr) return out;
        for (const auto& node : *resourceRewardNodes) {
            if (!node) continue;
            ResourceReward reward;
            reward.ReadSaveData(*node);
            out.push_back(reward);
        }
        return out;
    }
    // Each number as a rarity, in order.
    static std::vector<CardRarityType> ConvertToCardRarityTypeList(const std::vector<int32_t>* convertedRarityTypes) {
        std::vector<CardRarityType> out;
        if (convertedRarityTypes != nullptr)
            for (int32_t rarity : *convertedRarityTypes) out.push_back(static_cast<CardRarityType>(rarity));
        return out;
    }

private:
    void OnUserReady(BrenmoorLocalUser* user) { localUser_ = user; }
    BrenmoorLocalUser* localUser_ = nullptr;
    IMainController* mainController_;
    IChestService* chestService_;
    IGameDateTime* gameDateTime_;
    AdManager* adManager_;
    engine::Subscription userReady_;

    ManagerJournal::Entry journal_{"ChestManager"};
};

}  // namespace brenmoor
