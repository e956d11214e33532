#pragma once
// The validation calls the user's items make when the player changes them: each change is
// applied to the item first and then sent. The backend's validation service implements it;
// the composition root installs it as the current one. Without one nothing is sent.
#include <string>

namespace brenmoor {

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

    static IItemValidationService* current() { return Current(); }
    static void SetCurrent(IItemValidationService* service) { Current() = service; }

private:
    static IItemValidationService*& Current() {
        static IItemValidationService* service = nullptr;
        return service;
    }
};

}  // namespace brenmoor
