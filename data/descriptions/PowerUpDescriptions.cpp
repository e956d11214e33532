#include "data/descriptions/PowerUpDescriptions.h"

#include "data/descriptions/DescriptionFactory.h"

namespace brenmoor {

namespace {
template <typename D>
std::unique_ptr<IPowerUpModel> Model(const D& description, NetworkTime* networkTime) {
    return DescriptionFactory<IPowerUpModel, D, NetworkTime*>::Create(description, networkTime);
}
template <typename D>
std::unique_ptr<IPreloader> PreloaderOf(const D& description) {
    return DescriptionFactory<IPreloader, D>::Create(description);
}
}  // namespace

std::unique_ptr<IPowerUpModel> FireBallPowerUpDescription::CreateModel(NetworkTime* networkTime) const {
    return Model(*this, networkTime);
}
std::unique_ptr<IPreloader> FireBallPowerUpDescription::CreatePreloader() const { return PreloaderOf(*this); }

std::unique_ptr<IPowerUpModel> MagnetPowerUpDescription::CreateModel(NetworkTime* networkTime) const {
    return Model(*this, networkTime);
}
// The magnet bomb uses this one too.
std::unique_ptr<IPreloader> MagnetPowerUpDescription::CreatePreloader() const {
    return PreloaderOf(static_cast<const MagnetPowerUpDescription&>(*this));
}

std::unique_ptr<IPowerUpModel> MagnetBombPowerUpDescription::CreateModel(NetworkTime* networkTime) const {
    return Model(*this, networkTime);
}

std::unique_ptr<IPowerUpModel> GhostPowerUpDescription::CreateModel(NetworkTime* networkTime) const {
    return Model(*this, networkTime);
}
std::unique_ptr<IPreloader> GhostPowerUpDescription::CreatePreloader() const { return PreloaderOf(*this); }

}  // namespace brenmoor
