/*
 * Keeps one process-wide set of hooks, created empty on first use; Reset assigns over it, so
 * references from current() stay valid.
 */
#include "offline/tutorial/script/TutorialScriptServices.h"

namespace brenmoor {

namespace {
TutorialScriptServices& Storage() {
    static TutorialScriptServices services;
    return services;
}
}  // namespace

TutorialScriptServices& TutorialScriptServices::current() { return Storage(); }

void TutorialScriptServices::Reset() { Storage() = TutorialScriptServices{}; }

}  // namespace brenmoor
