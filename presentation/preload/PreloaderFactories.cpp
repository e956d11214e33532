// The mode and power-up descriptions make their preloaders through the makers installed
// here (the descriptions live below this folder).
#include "data/descriptions/DescriptionFactory.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "presentation/preload/GameModePreloaders.h"
#include "presentation/preload/PowerUpPreloaders.h"

namespace brenmoor {
namespace {

// Works for a pair where Preloader can be built from a const Description& and its unique_ptr
// converts to one of IPreloader. The lambda captures nothing, so the installed maker depends only
// on the description it is handed, and the caller owns the result.
template <typename Preloader, typename Description>
void InstallPreloader() {
    DescriptionFactory<IPreloader, Description>::Install(
        [](const Description& description) -> std::unique_ptr<IPreloader> {
            return std::make_unique<Preloader>(description);
        });
}

// The initialiser runs for its side effect during static initialisation; the bool only gives it
// something to initialise. A new description type needs its own pair here.
const bool installed = [] {
    InstallPreloader<EndlessModePreloader, EndlessModeDescription>();
    InstallPreloader<DeathMatchModePreloader, DeathMatchModeDescription>();
    InstallPreloader<DaruzIdezazModePreloader, DaruzIdezazModeDescription>();
    InstallPreloader<TutorialGameModePreloader, GameplayTutorialModeDescription>();
    InstallPreloader<FireBallPowerUpPreloader, FireBallPowerUpDescription>();
    InstallPreloader<GhostPowerUpPreloader, GhostPowerUpDescription>();
    InstallPreloader<MagnetPowerUpPreloader, MagnetPowerUpDescription>();
    return true;
}();

}  // namespace
}  // namespace brenmoor
