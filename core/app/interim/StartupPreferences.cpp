#include "core/app/interim/StartupPreferences.h"

#include "core/utils/DebugUtils.h"
#include "data/saves/Prefs.h"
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
        Prefs::Attach(store.get());
        // The debug channel mask lives in the same store.
        DebugUtils::SetPreferences(store.get());
    }
    return *store;
}

void StartupPreferences::Reset() {
    if (Store()) {
        Prefs::Attach(nullptr);
        DebugUtils::SetPreferences(nullptr);
    }
    Store().reset();
}

void StartupPreferences::Save() {
    if (Store()) Store()->Save();
}

}  // namespace brenmoor
