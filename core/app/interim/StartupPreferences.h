#pragma once
// The application's preference store: the engine's store in the data folder, attached to
// the game's preferences (Prefs) on first use.
#include <memory>
#include <string>

#include "engine/Preferences.h"

namespace brenmoor {

class StartupPreferences {
public:
    // The store of the current engine's data folder, loaded and attached on first use.
    static engine::Preferences& Get();
    // Forgets the store (a new engine, a new data folder).
    static void Reset();
    static void Save();
};

}  // namespace brenmoor
