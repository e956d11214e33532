#pragma once
// Placeholders of the fixed error menus the start-up opens: they record what they were
// asked to show and write it to the log, until the menu framework draws them.
#include <string>

namespace brenmoor {

class SaveDataCorruptionMenu {
public:
    // Opens "Prefabs/Error/SaveDataCorruptionMenu" and sends an error analytics event.
    static void Create(const std::string& errorText);
    static int openCount() { return openCount_; }
    static const std::string& lastError() { return lastError_; }
    static void ResetForTesting() {
        openCount_ = 0;
        lastError_.clear();
    }

private:
    static inline int openCount_ = 0;
    static inline std::string lastError_;
};

class ServerErrorReloadMenu {
public:
    // Opens "Prefabs/Error/ServerErrorReloadMenu"; its button restarts the application.
    static void Create();
    static int openCount() { return openCount_; }
    static void ResetForTesting() { openCount_ = 0; }

private:
    static inline int openCount_ = 0;
};

}  // namespace brenmoor
