#pragma once
// Placeholder of the crash-reporting set-up: there is no crash reporter to check here, so
// initialisation reports failure, on the main thread, at the next drain.
#include <memory>

#include "engine/Event.h"

namespace brenmoor {

class FirebaseAppManager {
public:
    engine::Event<bool> InitializationFinished;
    void Initialize();

private:
    // The report may arrive after this manager was replaced.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

public:
    ~FirebaseAppManager() { *alive_ = false; }
};

}  // namespace brenmoor
