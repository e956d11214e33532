#pragma once
// A shop pack entry of the shop screens, in the least form its parts read: it tells them
// which pack it shows once it is set up.

#include "engine/Component.h"
#include "engine/Event.h"

namespace brenmoor {

class ShopPackDescription;

class ShopPack : public engine::Component {
public:
    engine::Event<const ShopPackDescription*> InitializedEvent;

    // Shows the pack and raises InitializedEvent with it.
    void Initialize(const ShopPackDescription* description);
    const ShopPackDescription* shopPackDescription() const { return description_; }

private:
    const ShopPackDescription* description_ = nullptr;
};

}  // namespace brenmoor
