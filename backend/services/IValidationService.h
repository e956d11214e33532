#pragma once
// Changes to the user record that the backend validates.
#include <cstdint>
#include <functional>
#include <memory>

#include "backend/services/IWebService.h"

namespace brenmoor {

class Description;
class ValidationRequest;

class IValidationService : public virtual IWebService {
public:
    // Queues the validation call "RedeemVoucher" with voucherId and itemId.
    virtual void RedeemVoucher(const Description& voucherDescription, const Description& itemDescription) {
        (void)voucherDescription, (void)itemDescription;
    }
    // Queues the validation call that equips a match's power-up (or none) for its mode; done
    // runs once the backend confirmed. A service without the call confirms at once, so a
    // match never waits on it.
    virtual std::shared_ptr<ValidationRequest> EquipGameItems(const Description* powerUpDescription,
                                                              const Description& gameModeDescription,
                                                              std::function<void()> done) {
        (void)powerUpDescription, (void)gameModeDescription;
        if (done) done();
        return nullptr;
    }
};

}  // namespace brenmoor
