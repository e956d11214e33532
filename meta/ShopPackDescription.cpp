/*
 * Lends out the purchasable's icon reference, or a static empty string without one.
 */
#include "meta/ShopPackDescription.h"

namespace brenmoor {

const std::string& ShopPackDescription::iconSpriteReference() const {
    static const std::string none;
    return purchasable != nullptr ? purchasable->iconSpriteReference : none;
}

}  // namespace brenmoor
