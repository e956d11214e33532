#pragma once
// Changes to the user record that the backend validates.
#include <cstdint>

#include "backend/services/IWebService.h"

namespace brenmoor {

class Description;

class IValidationService : public virtual IWebService {
public:
    // Queues the validation call "RedeemVoucher" with voucherId and itemId.
    virtual void RedeemVoucher(const Description& voucherDescription, const Description& itemDescription) {
        (void)voucherDescription, (void)itemDescription;
    }
};

}  // namespace brenmoor
