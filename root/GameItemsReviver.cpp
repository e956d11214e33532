/*
 * Pays for a revive, asks the validation service to equip the items and reports back unless the
 * caller has cancelled. The answer checks a flag that the returned request owns, so dropping the
 * request silences it just as Cancel does.
 */
#include "root/GameItemsReviver.h"

#include <optional>

#include "backend/services/IValidationService.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "data/items/BrenmoorLocalUser.h"

namespace brenmoor {

namespace {

// Dropping the callback leaves the backend's request to finish unheard.
class ReviveRequest final : public IReviveRequest {
public:
    void Cancel() override { *cancelled = true; }
    std::shared_ptr<bool> cancelled = std::make_shared<bool>(false);
    std::shared_ptr<ValidationRequest> validation;
};

}  // namespace

std::shared_ptr<IReviveRequest> GameItemsReviver::TryRevive(const PowerUpDescription* powerUp,
                                                            const GameModeDescription* modeDescription,
                                                            std::function<void()> equipped) {
    BrenmoorLocalUser* user = localUser_ ? localUser_() : nullptr;
    std::optional<PurchaseTransactionEvent> purchase;
    // A payment that fails ends here: null is returned and the equipped callback never runs.
    if (user != nullptr && !user->TryPayRevive(powerUp, purchase)) return nullptr;
    auto request = std::make_shared<ReviveRequest>();
    // Held weakly, so that the waiting answer does not keep the flag alive after the request is
    // released.
    std::weak_ptr<bool> cancelled = request->cancelled;
    // The user is asked again on the answer: a restart in between replaces it.
    auto done = [localUser = localUser_, cancelled, equipped = std::move(equipped)] {
        const std::shared_ptr<bool> flag = cancelled.lock();
        if (flag == nullptr || *flag) return;
        if (equipped) equipped();
        if (BrenmoorLocalUser* now = localUser ? localUser() : nullptr) now->GameItemsEquippedEvent.Invoke();
    };
    if (validationService_ != nullptr && modeDescription != nullptr)
        request->validation = validationService_->EquipGameItems(powerUp, *modeDescription, std::move(done));
    else
        done();
    // Without a service or mode the answer has already run by now, before the caller holds the
    // request.
    if (purchase) purchase->Send();
    return request;
}

}  // namespace brenmoor
