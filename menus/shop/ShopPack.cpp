#include "menus/shop/ShopPack.h"

namespace brenmoor {

void ShopPack::Initialize(const ShopPackDescription* description) {
    description_ = description;
    InitializedEvent.Invoke(description);
}

}  // namespace brenmoor
