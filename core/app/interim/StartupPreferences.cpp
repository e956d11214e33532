#include "core/app/interim/StartupPreferences.h"

#include "engine/Application.h"

namespace brenmoor {
namespace {
std::unique_ptr<engine::Preferences>& Store() {
    static std::unique_ptr<engine::Preferences> store;
    return store;
}
}  // namespace

engine::Preferences& StartupPreferences::Get() {
    auto& store = Store();
    if (!store) {
        store = std::make_unique<engine::Preferences>(engine::Application::persistentDataPath());
        store->Load();
    }
    return *store;
}

void StartupPreferences::Reset() { Store().reset(); }

void StartupPreferences::Save() {
    if (Store()) Store()->Save();
}

}  // namespace brenmoor
