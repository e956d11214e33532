#include "ui/menus/ErrorMenus.h"

#include "engine/Log.h"

namespace brenmoor {

void SaveDataCorruptionMenu::Create(const std::string& errorText) {
    ++openCount_;
    lastError_ = errorText;
    engine::Log::Error("[SaveDataCorruptionMenu] Prefabs/Error/SaveDataCorruptionMenu: " + errorText);
}

void ServerErrorReloadMenu::Create() {
    ++openCount_;
    engine::Log::Warning("[ServerErrorReloadMenu] Prefabs/Error/ServerErrorReloadMenu");
}

}  // namespace brenmoor
