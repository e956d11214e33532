#include "data/items/ItemDescriptionUtils.h"

#include "data/items/CosmeticDescriptions.h"
#include "data/items/LocalUser.h"
#include "engine/Log.h"

namespace brenmoor {

namespace {
ICustomizationMenus*& Menus() {
    static ICustomizationMenus* menus = nullptr;
    return menus;
}

template <typename T>
std::pair<const std::type_index, ItemDescriptionUtils::Action> Entry(void (ICustomizationMenus::*open)(const T&)) {
    return {std::type_index(typeid(T)), [open](const ItemDescription& d, const LocalUser*) {
                if (ICustomizationMenus* menus = Menus()) (menus->*open)(static_cast<const T&>(d));
            }};
}
}  // namespace

void ItemDescriptionUtils::SetMenus(ICustomizationMenus* menus) { Menus() = menus; }
ICustomizationMenus* ItemDescriptionUtils::menus() { return Menus(); }

const std::unordered_map<std::type_index, ItemDescriptionUtils::Action>& ItemDescriptionUtils::actions() {
    static const std::unordered_map<std::type_index, Action> table = {
        {std::type_index(typeid(SnakeSkinItemDescription)),
         [](const ItemDescription& d, const LocalUser* user) {
             ICustomizationMenus* menus = Menus();
             if (menus == nullptr) return;
             const auto& skin = static_cast<const SnakeSkinItemDescription&>(d);
             if (user != nullptr && user->FindItem(skin.id) != nullptr)
                 menus->OpenSnakeOverview(skin);
             else
                 menus->OpenSnakeUnlock(skin);
         }},
        Entry<SnakeDeathEffectDescription>(&ICustomizationMenus::OpenDeathEffectSelection),
        Entry<DeathPelletSkinDescription>(&ICustomizationMenus::OpenDeathPelletSelection),
        Entry<KillEmoteBubbleDescription>(&ICustomizationMenus::OpenKillEmoteSelection),
        Entry<SnakeSpeedUpEffectDescription>(&ICustomizationMenus::OpenSpeedUpEffectSelection),
        Entry<SnakeEggSkinDescription>(&ICustomizationMenus::OpenEggSelection),
    };
    return table;
}

void ItemDescriptionUtils::Open(const ItemDescription& itemDescription, const LocalUser* user) {
    const auto& table = actions();
    auto it = table.find(std::type_index(typeid(itemDescription)));
    if (it == table.end()) {
        engine::Log::Error(engine::Log::Format("No action found for itemDescription {0}:{1}",
                                               std::string(itemDescription.GetClassInfo().ShortName()),
                                               itemDescription.id));
        return;
    }
    it->second(itemDescription, user);
}

}  // namespace brenmoor
