// The makers through which the mode descriptions build the offline rules.
#include "offline/server/DaruzIdezazOfflineController.h"
#include "offline/server/DeathMatchOfflineController.h"

namespace brenmoor {
namespace {

const bool OfflineRulesMakersInstalled = [] {
    DeathMatchOfflineController::InstallMaker();
    DaruzIdezazOfflineController::InstallMaker();
    return true;
}();

}  // namespace
}  // namespace brenmoor
