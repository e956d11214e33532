#include "offline/tutorial/screens/TutorialTemplates.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "offline/tutorial/screens/TutorialRewardsMenu.h"
#include "ui/menus/MenuBase.h"
#include "ui/standins/RewardsPanel.h"

namespace brenmoor {

namespace {
constexpr const char* BLACK_SCREEN_MENU = "Prefabs/BlackScreenMenu";
}

void RegisterTutorialTemplates() {
    engine::Templates& templates = engine::Templates::Get();
    templates.Register(BLACK_SCREEN_MENU, [](engine::GameObject& root) {
        root.AddComponent<MenuBase>();
        root.AddComponent<engine::Canvas>();
        engine::GameObject::Create("Black", &root.transform())->AddComponent<engine::Image>()->color = {0, 0, 0, 1};
    });
    templates.Register(TutorialRewardsMenu::PREFAB_PATH, [](engine::GameObject& root) {
        root.AddComponent<MenuBase>();
        root.AddComponent<engine::Canvas>();
        auto* menu = root.AddComponent<TutorialRewardsMenu>();
        menu->rewardsPanel =
            engine::GameObject::Create("RewardsPanel", &root.transform())->AddComponent<RewardsPanel>();
        engine::GameObject* collect = engine::GameObject::Create("CollectButton", &root.transform());
        collect->AddComponent<engine::Text>()->text = "Collect";
        collect->AddComponent<engine::Button>()->onClick.Add([menu] { menu->OnNextButtonClicked(); });
        menu->collectButton = collect;
    });
}

}  // namespace brenmoor
