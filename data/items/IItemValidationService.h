#pragma once
// The validation calls the user's items make when the player changes them: each change is
// applied to the item first and then sent. The backend's validation service implements it;
// the composition root installs it as the current one. Without one nothing is sent.
#include <cstdint>
#include <string>

namespace brenmoor {

class Description;
class SnakeSkinItem;

class IItemValidationService {
public:
    virtual ~IItemValidationService() = default;

    virtual void EquipSkin(int skinId) = 0;
    virtual void EquipDeathPellet(int deathPelletId) = 0;
    virtual void EquipDeathEffect(int deathEffectId) = 0;
    virtual void EquipKillEmote(int killEmoteId) = 0;
    virtual void EquipSpeedUpEffect(int speedUpEffectId) = 0;
    virtual void EquipEgg(int eggId) = 0;
    virtual void EquipFlag(int flagId) = 0;
    virtual void EquipAvatar(int avatarId) = 0;
    virtual void UpdateFacebookProfile(bool useFacebookAvatar, bool useFacebookName) = 0;
    virtual void ChangeName(const std::string& name) = 0;
    // Sends the item's id, colour ids and segments.
    virtual void SaveSnakeSkin(const SnakeSkinItem& item) = 0;
    virtual void DismissRateApp(bool forever) = 0;
    // The task board's calls; a slot id is the slot's index, a bucket the bucket item's
    // description. Without them nothing is sent.
    virtual void StartTask(int32_t slotId, const Description& bucket, int32_t taskId) {
        (void)slotId, (void)bucket, (void)taskId;
    }
    virtual void CompleteTask(int32_t slotId, const Description& bucket, int32_t nextTaskId) {
        (void)slotId, (void)bucket, (void)nextTaskId;
    }
    virtual void DiscardTask(int32_t slotId, const Description& bucket, int32_t nextTaskId) {
        (void)slotId, (void)bucket, (void)nextTaskId;
    }
    virtual void SkipTask(int32_t slotId) { (void)slotId; }
    virtual void SkipTaskWithAd(int32_t slotId) { (void)slotId; }
    // The weekly challenge's calls, each with the challenge's start in epoch milliseconds.
    virtual void StartChallenge(int64_t startTime) { (void)startTime; }
    virtual void EndChallenge(int64_t startTime) { (void)startTime; }
    virtual void RemoveChallengePendingPrize(int64_t startTime) { (void)startTime; }

    static IItemValidationService* current() { return Current(); }
    static void SetCurrent(IItemValidationService* service) { Current() = service; }

private:
    static IItemValidationService*& Current() {
        static IItemValidationService* service = nullptr;
        return service;
    }
};

}  // namespace brenmoor
