#include "meta/ShopPackManager.h"

#include "data/descriptions/DescriptionDatabase.h"

namespace brenmoor {

ShopPackManager::ShopPackManager(IMainController& mainController, DescriptionDatabase* descriptionDatabase)
    : mainController_(&mainController) {
    if (descriptionDatabase) {
        for (ShopPackDescription& description : descriptionDatabase->FindDescriptions<ShopPackDescription>())
            descriptions_.push_back(&description);
    }
    userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { OnUserReady(user); });
}

}  // namespace brenmoor
