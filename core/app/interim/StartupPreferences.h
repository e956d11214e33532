#pragma once
// Stand-in for the game's stored preferences (the PrefName keys) over the engine's store
// in the data folder, until the data layer provides them.
#include <memory>
#include <string>

#include "engine/Preferences.h"

namespace brenmoor {

class StartupPreferences {
public:
    // The store of the current engine's data folder, loaded on first use.
    static engine::Preferences& Get();
    // Forgets the store (a new engine, a new data folder).
    static void Reset();
    static void Save();
};

}  // namespace brenmoor
